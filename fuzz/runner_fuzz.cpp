// The runner on arbitrary script text in a headless Session.
#include <cctype>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/runner.h"
#include "fuzz_session.h"

namespace {

// The window is asked to process events once per line, per loop turn and per output; a run
// that asks more often than this, or after its deadline, is ended there, as Esc ends it in the
// window (at the next statement boundary), so that a legitimate endless loop is not a finding.
constexpr long kEventBudget = 20000;
constexpr auto kDeadline = std::chrono::seconds(3);

// Absolute names and ".." could reach files outside the scratch folder; "x/2" and "//" notes
// stay allowed.
bool StaysInScratchFolder(std::string_view text) {
  if (text.find("..") != std::string_view::npos || text.find('~') != std::string_view::npos) return false;
  for (std::size_t k = 0; k < text.size(); ++k) {
    if (text[k] != '/') continue;
    const bool in_note = (k + 1 < text.size() && text[k + 1] == '/') || (k > 0 && text[k - 1] == '/');
    const unsigned char before = k > 0 ? static_cast<unsigned char>(text[k - 1]) : ' ';
    const bool after_operand = std::isalnum(before) != 0 || before == ')' || before == ']' || before == '}';
    if (!in_note && !after_operand) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  EnterScratchFolder();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  if (!StaysInScratchFolder(script)) return -1;
  FuzzSession fuzz;
  const auto deadline = std::chrono::steady_clock::now() + kDeadline;
  fuzz.window.on_process_events = [&fuzz, deadline] {
    if (fuzz.window.events_processed > kEventBudget || std::chrono::steady_clock::now() > deadline)
      fuzz.session.StopRequested = true;
  };
  fuzz.window.SetTerminalText(script);
  RunTerminal(fuzz.session);
  CheckTableShape(fuzz.session);
  CheckOutputIsUtf8(fuzz.session);
  return 0;
}
