/*
 * Asks a yes/no question and turns whatever comes back, a typed line, the end of input or the
 * interrupt key, into a plain bool for the caller.
 */
#include "runtime/Question.h"

#include "runtime/CorrectableFailure.h"
#include "runtime/Termination.h"
#include "runtime/TextChannel.h"

namespace {

constexpr FailureSite kQuestionSite = {unit::kQuestion, 1};
constexpr FailureSite kAnswerSite = {unit::kQuestion, 2};

bool IsYes(std::string_view answer) {
  while (!answer.empty() && answer.back() == ' ') answer.remove_suffix(1);
  while (!answer.empty() && answer.front() == ' ') answer.remove_prefix(1);
  // The upper limit also keeps the index into kYes within its three letters.
  if (answer.empty() || answer.size() > 3) return false;
  constexpr std::string_view kYes = "yes";
  for (std::size_t i = 0; i < answer.size(); ++i) {
    // Setting bit 0x20 turns a capital into its small letter: 'Y' is 0x59 and becomes 0x79, 'y'.
    if ((answer[i] | 0x20) != kYes[i]) return false;
  }
  return true;
}

}  // namespace

bool AskYesNo(Runtime& rt, std::string_view question, bool atEnd) {
  PutText(rt.out, question);
  PutText(rt.out, " (y/N) ");
  CheckIo(rt, kQuestionSite);
  char answer[8];
  int length = 0;
  // Caught here, a cancelled dialog counts as an answer and does not reach the command loop. The
  // question itself is written before the try, so a cancellation there passes through.
  try {
    length = GetTextInto(rt.in, answer, sizeof answer);
    rt.in.FinishLine();
    CheckIo(rt, kAnswerSite);
  } catch (const DialogCancelled& cancelled) {
    rt.in.ResumeAfterEnd();
    PutLineEnd(rt.out);
    CheckIo(rt, kAnswerSite);
    return !cancelled.byInterruptKey && atEnd;
  }
  return IsYes({answer, static_cast<std::size_t>(length)});
}
