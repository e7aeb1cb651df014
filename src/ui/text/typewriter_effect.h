#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "src/ui/text/t_text.h"

namespace quarn {

/// Reveals a text in the `TText` of its object, character by character and in unscaled time. Switching it on
/// starts over. An empty text never finishes.
class TypewriterEffect : public Component {
 public:
  static constexpr int kDefaultRate = 15;
  static constexpr int kAtOnce = std::numeric_limits<int>::max();

  int charsPerSecond = kDefaultRate;
  int charsPerSecondFast = 100;  ///< The rate after `Finish`.
  Callback<void()> onFinish;

  bool IsActive() const { return mActive; }

  /// A reveal in progress goes on in the new text, from where it is.
  void SetFullText(const std::optional<std::string>& text);

  /// Also chooses the rate that takes `time` seconds; `kAtOnce` for no time.
  void SetFullTextWithTime(const std::optional<std::string>& text, float time);

  /// Hurries a reveal in progress and calls `onFinish`, which is called again at the end.
  void Finish();

  /// Calls `Finish`, whose rate stays, and starts over.
  void ResetToBeginning();

  /// Starts over at `kDefaultRate`. Before the first frame it does nothing.
  void Restart();

  /// Moves `index` past a tag that starts there. `closer` is the one closing tag that the text up to `index`
  /// is given: the first opening tag sets it, and any closing tag clears it.
  static void ParseSymbol(std::u16string_view text, size_t& index, std::u16string& closer);

  void OnEnable() override { mReset = mActive = true; }
  void OnFirstFrame() override;
  void Update() override;
  void OnDestroy() override { onFinish = nullptr; }

 private:
  void StartOver();

  /// Whether any character was due.
  bool PassDueCharacters();

  Ref<TText> mLabel;
  std::u16string mFullText;
  std::u16string tempRichSymbol;
  size_t mCurrentOffset = 0;
  double mNextChar = 0;  ///< When the next character is due; 0 for now.
  bool mReset = true;
  bool mActive = false;
};

}  // namespace quarn
