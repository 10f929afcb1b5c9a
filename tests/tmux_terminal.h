// The real program in a real terminal: a tmux server of the test's own at 80 x 25,
// typed to with send-keys and read back through capture-pane.
#pragma once

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace tmux_test {

// Runs a shell command and returns what it printed on stdout.
inline std::string output_of(const std::string& command) {
  std::string output;
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return output;
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) output.append(buffer, got);
  ::pclose(pipe);
  return output;
}

inline std::string quoted(const std::string& word) {
  std::string out = "'";
  for (char c : word) {
    if (c == '\'') {
      out += "'\\''";
    } else {
      out += c;
    }
  }
  return out + "'";
}

inline bool tmux_installed() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

using screen_rows = std::vector<std::string>;

// The rows of a captured screen, trailing blanks removed.
inline screen_rows split_rows(const std::string& all) {
  screen_rows rows;
  std::size_t start = 0;
  while (start < all.size()) {
    std::size_t end = all.find('\n', start);
    if (end == std::string::npos) end = all.size();
    std::string line = all.substr(start, end - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    rows.push_back(line);
    start = end + 1;
  }
  return rows;
}

inline std::string joined(const screen_rows& rows) {
  std::string all;
  for (const std::string& r : rows) all += r + "\n";
  return all;
}

inline std::string last_filled_row(const screen_rows& rows) {
  for (auto r = rows.rbegin(); r != rows.rend(); ++r) {
    if (!r->empty()) return *r;
  }
  return std::string();
}

inline bool has_row(const screen_rows& rows, const std::string& wanted) {
  for (const std::string& r : rows) {
    if (r.find(wanted) != std::string::npos) return true;
  }
  return false;
}

inline std::string row_of(const screen_rows& rows, int r) {
  return r >= 1 && static_cast<std::size_t>(r) <= rows.size() ? rows[static_cast<std::size_t>(r) - 1] : "";
}

inline bool at_prompt(const screen_rows& rows) { return last_filled_row(rows) == "COMMAND?"; }

// A tmux server of this test's own; the destructor ends that server and no other.
class tmux_terminal {
 public:
  explicit tmux_terminal(const std::string& name) : socket_("talvir-" + name + "-" + std::to_string(::getpid())) {}
  ~tmux_terminal() {
    tmux("kill-server");
    // A killed server may leave its socket file behind.
    if (!socket_path_.empty()) ::unlink(socket_path_.c_str());
  }
  tmux_terminal(const tmux_terminal&) = delete;
  tmux_terminal& operator=(const tmux_terminal&) = delete;

  // Starts a shell command in an 80 x 25 window.
  bool start(const std::string& shell_command) {
    const std::string start_session =
        base() + " -f /dev/null new-session -d -s game -x 80 -y 25 " + quoted(shell_command);
    if (std::system(start_session.c_str()) != 0) return false;
    socket_path_ = tmux("display-message -p '#{socket_path}'");
    while (!socket_path_.empty() && socket_path_.back() == '\n') socket_path_.pop_back();
    return true;
  }

  screen_rows rows() { return split_rows(tmux("capture-pane -p -t game")); }

  void type_line(const std::string& line) {
    if (!line.empty()) tmux("send-keys -t game -l " + quoted(line));
    tmux("send-keys -t game Enter");
  }
  void type_key(const std::string& key) { tmux("send-keys -t game -l " + quoted(key)); }
  // Keys by tmux's names ("C-s", "Enter") or any send-keys arguments after the target.
  void send_keys(const std::string& arguments) { tmux("send-keys -t game " + arguments); }
  void resize(int columns, int rows) {
    tmux("resize-window -t game -x " + std::to_string(columns) + " -y " + std::to_string(rows));
  }
  bool running() { return tmux("list-panes -t game -F '#{pane_dead}'") == "0\n"; }

  // Row r (from 1) of the window, trailing blanks removed; "" past the last row.
  std::string row(int r) {
    return row_of(rows(), r);
  }
  // Polls until row r reads text exactly, or the time is up; returns the last read.
  std::string wait_for_row(int r, const std::string& text, double seconds = 10.0) {
    bool reached = false;
    return row_of(wait_for([&](const screen_rows& seen) { return row_of(seen, r) == text; }, seconds, reached), r);
  }

  // Polls the screen until the condition holds or the time is up; returns the last
  // screen seen and sets reached.
  screen_rows wait_for(const std::function<bool(const screen_rows&)>& done, double seconds, bool& reached) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    screen_rows seen = rows();
    while (!done(seen)) {
      if (std::chrono::steady_clock::now() > deadline) {
        reached = false;
        return seen;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      seen = rows();
    }
    reached = true;
    return seen;
  }

 private:
  std::string base() const { return "tmux -L " + quoted(socket_); }
  std::string tmux(const std::string& arguments) { return output_of(base() + " " + arguments + " 2>/dev/null"); }

  std::string socket_;
  std::string socket_path_;
};

}  // namespace tmux_test
