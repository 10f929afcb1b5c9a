// The verb groups of do_command, each run to exactly one outcome. Only do_command
// calls them, in the order of its verb table.
#pragma once

void quit_group();
void save_group();
void restore_group();
void inventory_group();
void movement_group();
void get_group();
void put_group();
void feed_group();
void kill_group();
void wear_group();
void cut_group();
void read_group();
void reveal_group();
void cook_group();
void unlock_group();
void climb_group();
void call_group();
void fish_group();
void eat_group();
void bill_group();
void polly_group();
void use_group();
