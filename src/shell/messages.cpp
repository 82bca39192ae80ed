/*
 * Words the questions and reports shown around saving, importing and writing firmware. Fixed texts
 * are picked from tables by enum value and filled with the caller's file names, counts and
 * reasons. The question functions return nothing when there is nothing to ask, so a caller can go
 * straight on. Warnings share one path: the flags become a joined list of reasons, which is then
 * set into the message for the action at hand.
 */
#include "shell/messages.h"

#include "elements/cp1251.h"
#include "firmware/messages.h"
#include "shell/config_format.h"
#include "shell/firmware_import.h"

namespace ledcalc::shell {

std::string messageText(Message message, std::initializer_list<std::string_view> args) {
  // The enum value is the index, so the table must keep the order of Message.
  return text::filled(kMessageTexts[static_cast<std::size_t>(message)], args);
}

std::string writeComparisonText(std::string_view file, std::string_view fileText) {
  std::string out = messageText(Message::FirmwareFileLine, {file}) + "\n";
  // A file whose bytes cannot be decoded does not stop the write: the reason gets its own line and
  // the question still follows.
  const auto decoded = design::decodeFirmware(fileText);
  if (const auto* refusal = std::get_if<design::ReadbackRefusal>(&decoded))
    out += messageText(Message::WriteWithoutBytes, {refusalReason(*refusal)}) + "\n";
  return out + messageText(Message::WriteQuestion);
}

std::string importComparisonText(MainForm& form, std::string_view file, std::string_view fileText) {
  // Only the first line depends on the kind of file; the divider and Vref basis and the question
  // are the same for both.
  const Message line =
      design::isSixLineText(fileText) ? Message::EepromTextFileLine : Message::FirmwareFileLine;
  return messageText(line, {file}) + "\n" + readbackBasis(form) + "\n" +
         messageText(Message::ApplyQuestion);
}

std::string firmwareWriteText(FirmwareWrite outcome, std::string_view file, std::string_view reason,
                              const firmware::PatchSummary& summary) {
  // With the file and reason before them, these fill places 3 to 6: replaced, split, added, bytes
  // changed. Changing the order here changes what the texts say.
  const std::string counts[] = {std::to_string(summary.replaced), std::to_string(summary.split),
                                std::to_string(summary.added),
                                std::to_string(summary.bytesChanged)};
  return text::filled(kFirmwareWriteTexts[static_cast<std::size_t>(outcome)],
                      {file, reason, counts[0], counts[1], counts[2], counts[3]});
}

std::string firmwareOtherNamesText(std::size_t otherNames) {
  // Zero gives an empty string, so the text can be appended without a check.
  if (otherNames == 0) return {};
  return text::filled(text::Text::FirmwareOtherNames, {std::to_string(otherNames)});
}

std::string firmwareOtherNamesPhrase(std::size_t otherNames) {
  if (otherNames == 0) return {};
  return text::filled(text::Text::CliOtherNames, {std::to_string(otherNames)});
}

// The caller supplies the wording for a field without a number, so the list can be built without a
// form.
std::string warningReasons(const ConfigurationFlags& flags,
                           const std::function<std::string(std::size_t)>& noNumber) {
  std::string reasons;
  const auto add = [&](std::string_view reason) {
    // The separator goes before each reason but the first: two flags give "a, b", none gives an
    // empty string.
    reasons += (reasons.empty() ? "" : ", ") + std::string(reason);
  };
  for (const auto& [flag, words] : kWarningReasons)
    if (flags.*flag) add(text::utf8(words));
  // Tests whether an index is present, not its value, so field 0 is reported too.
  if (flags.incompleteField) add(noNumber(*flags.incompleteField));
  return reasons;
}

std::string warningReasons(const ConfigurationFlags& flags, MainForm& form) {
  return warningReasons(flags, [&](std::size_t field) { return describeNoNumber(form, field); });
}

std::optional<std::string> firmwareWarningQuestion(const ConfigurationFlags& flags, MainForm& form,
                                                   std::string_view file) {
  if (!flags.any()) return std::nullopt;
  return messageText(Message::FirmwareWarning, {warningReasons(flags, form), file});
}

std::optional<std::string> savedTextQuestion(MainForm& form, SavedText text) {
  // Flags are read at the moment of asking, so the question matches the frames and fields as they
  // are now.
  const auto flags = configurationFlags(form);
  if (!flags.any()) return std::nullopt;
  const auto message =
      text == SavedText::Hex ? Message::SaveHexWarning : Message::SaveSourceWarning;
  // Converted to cp1251 for the scheme's own question elements, unlike the firmware question
  // above.
  return cp1251(messageText(message, {warningReasons(flags, form)}));
}

// Gives the question a click on the named button would raise, through the same function the
// scheme's links use; other names give none.
std::optional<std::string> clickQuestion(MainForm& form, std::string_view name) {
  if (name == nameOf(control::saveHexButton)) return savedTextQuestion(form, SavedText::Hex);
  if (name == nameOf(control::saveSourceButton)) return savedTextQuestion(form, SavedText::Source);
  return std::nullopt;
}

std::optional<std::string> saveIncompleteQuestion(MainForm& form, std::string_view file) {
  // Looks at the first incomplete field alone; red frames and calculation errors raise no question
  // here.
  const auto incomplete = firstIncomplete(form);
  if (!incomplete) return std::nullopt;
  return messageText(Message::SaveIncomplete, {describeNoNumber(form, *incomplete), file});
}

std::string firmwareNotReadyText(const firmware::ReadError& error) {
  return messageText(Message::FirmwareNotReady, {firmware::describe(error, text::language())});
}

std::string refusalReason(const design::ReadbackRefusal& refusal) {
  return design::describe(refusal, text::language());
}

// The field leads, since a configuration refusal concerns one entry: "field: reason".
std::string refusalReason(const ConfigRefusal& refusal) {
  return refusal.field + ": " + refusal.reason;
}

}  // namespace ledcalc::shell
