// Time: a delay that keeps the screen drawn and the keys collected.
#pragma once

inline constexpr double delay_slice_seconds = 0.009;

void delay_seconds(double seconds);
