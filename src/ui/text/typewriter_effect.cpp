/*
 * Grows a prefix of a UTF-16 text with time and writes it as UTF-8 to the label on the same
 * object. `Update` drives this: it carries out a requested reset, lets `PassDueCharacters` move
 * `mCurrentOffset` up to the clock, and ends the reveal at the last unit. `tempRichSymbol` holds
 * the closing tag that the cut-off prefix still lacks.
 */
#include "src/ui/text/typewriter_effect.h"

#include "engine/base/unicode.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

/// A tag such as <b>, and one character for it to apply to.
constexpr size_t kShortestTaggedText = 4;

}  // namespace

QUARN_DESCRIBE(TypewriterEffect, Component) {
  type.Field("charsPerSecond", &TypewriterEffect::charsPerSecond, Authored | Scripts);
  type.Field("charsPerSecondFast", &TypewriterEffect::charsPerSecondFast, Authored);
  type.Field("onFinish", &TypewriterEffect::onFinish, ScriptsWrite);
  type.Property("isActive", &TypewriterEffect::IsActive);
  type.Method("SetFullText", &TypewriterEffect::SetFullText);
  type.Method("SetFullTextWithTime", &TypewriterEffect::SetFullTextWithTime);
  type.Method("ResetToBeginning", &TypewriterEffect::ResetToBeginning);
  type.Method("Restart", &TypewriterEffect::Restart);
  type.Method("Finish", &TypewriterEffect::Finish);
  type.Method("OnDestroy", &TypewriterEffect::OnDestroy);
}

void TypewriterEffect::SetFullText(const std::optional<std::string>& text) {
  ToUtf16(text.value_or(""), mFullText);
}

void TypewriterEffect::SetFullTextWithTime(const std::optional<std::string>& text, float time) {
  SetFullText(text);
  // Thirty units in 2 seconds give 15 a second. Units of tags count as well, though a tag passes
  // without a wait, so tagged text ends early. A rate that rounds to 0 is raised to 1 when
  // characters are passed.
  charsPerSecond = time > 0 ? RoundToInt(static_cast<float>(mFullText.size()) / time) : kAtOnce;
}

void TypewriterEffect::Finish() {
  // A pending reset means that this run has shown nothing yet, so there is nothing to hurry.
  if (!mActive || mReset) return;
  // `kAtOnce` is kept, since the fast rate would be slower.
  if (charsPerSecond != kAtOnce) charsPerSecond = charsPerSecondFast;
  onFinish();
}

void TypewriterEffect::ResetToBeginning() {
  Finish();
  StartOver();
}

void TypewriterEffect::Restart() {
  if (!mLabel) return;
  charsPerSecond = kDefaultRate;
  StartOver();
}

void TypewriterEffect::StartOver() {
  mReset = mActive = true;
  // Shows the first character in this same call. Without a label the flags stay set, and the first
  // update that has one starts the reveal.
  Update();
}

void TypewriterEffect::OnFirstFrame() { mLabel = Owner().GetComponent<TText>(); }

void TypewriterEffect::Update() {
  if (!mActive || !mLabel) return;
  if (std::exchange(mReset, false)) {
    mCurrentOffset = 0;
    tempRichSymbol.clear();
    // Zero makes the first character due at once, whatever the clock says.
    mNextChar = 0;
  }
  if (mFullText.empty()) return;

  if (PassDueCharacters()) mLabel->SetText(ToUtf8(mFullText.substr(0, mCurrentOffset) + tempRichSymbol));
  if (mCurrentOffset >= mFullText.size()) {
    // Cleared before the callback, which may start a new reveal; clearing it afterwards would end
    // that one.
    mActive = false;
    onFinish();
  }
}

bool TypewriterEffect::PassDueCharacters() {
  const size_t start = mCurrentOffset;
  const size_t length = mFullText.size();
  const double now = Time::unscaledTime;
  // Beyond the last ">" no tag can start, and each "<" there would search the rest of the text in vain.
  const size_t tagsEnd = mLabel->SupportRichText() ? mFullText.rfind('>') + 1 : 0;

  // One long frame may pass several characters. At 10 a second from time 5.0, a frame at 5.25
  // passes those due at 5.1 and 5.2.
  while (mCurrentOffset < length && (mNextChar <= now || charsPerSecond == kAtOnce)) {
    if (mCurrentOffset < tagsEnd) ParseSymbol(mFullText, mCurrentOffset, tempRichSymbol);
    // Tested again because a closing tag may have moved the offset to the end. A surrogate pair
    // passes whole, as half of one is no character.
    if (mCurrentOffset < length) mCurrentOffset += IsHighSurrogate(mFullText[mCurrentOffset]) ? 2 : 1;
    charsPerSecond = std::max(1, charsPerSecond);
    // Counts on from the last due time, not from now, so uneven frames do not slow the average
    // rate.
    mNextChar = (mNextChar == 0 ? now : mNextChar) + 1.0 / charsPerSecond;
  }
  return mCurrentOffset != start;
}

void TypewriterEffect::ParseSymbol(std::u16string_view text, size_t& index, std::u16string& closer) {
  if (index + kShortestTaggedText > text.size() || text[index] != '<') return;
  const size_t end = text.find('>', index);
  if (end == text.npos) return;

  const std::u16string_view content = text.substr(index + 1, end - index - 1);
  if (content.starts_with('/')) {
    closer.clear();
  } else if (closer.empty()) {
    // Cuts off the value: "<color=red>" gives "</color>", and "<b>" gives "</b>". Halfway through
    // a red "Hi" the label thus gets "<color=red>H</color>".
    closer.append(u"</").append(content.substr(0, content.find('='))).append(u">");
  }
  index = end + 1;
}

}  // namespace quarn
