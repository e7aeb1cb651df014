#pragma once

#include <optional>
#include <string>

#include "engine/ui/text/text.h"
#include "src/ui/core/variant_graphic.h"
#include "src/ui/text/sdf_font.h"

namespace quarn {

enum class TTextColorType { Single, Gradient };

/// The toolkit's text. While it has an `SDFFont` that holds every glyph of its string, that font fills the
/// mesh (the SDF path). Otherwise the engine does, and `OnAdvPopulateMesh` reworks the result (the dynamic
/// path).
///
/// The public fields are read at the next fill; writing one does not ask for it.
class TText : public VariantGraphic<Text>, public IGrayable {
 public:
  /// Gives the text for a `languageKey`.
  static inline Callback<std::string(const std::string& key)> getValueFunc;

  TTextColorType colorType = TTextColorType::Single;
  Color gradientTopColor = kWhite;
  Color gradientBottomColor = kYellow;

  bool isShadow = false;
  Vector2 shadowDistance{1, -1};
  Color shadowColor = kBlack;

  bool isOutLine = false;
  Vector2 outLineDistance{1, 1};  ///< Only x counts, and on the dynamic path only its whole part.
  Color outLineColor{0.4f, 1, 0, 1};

  // These have no effect on the SDF path.
  bool isUnderLine = false;
  bool isStrickLine = false;
  Color strickLineColor = kWhite;
  bool isTailCut = false;      ///< A line that is too long ends in "...".
  bool isWrapTailCut = false;  ///< A text that is cut off below ends in "...".
  bool isRevert = false;       ///< Folds a text of one glyph to a line into columns, from right to left.
  int xGap = 0;                ///< From one such column to the next.

  bool isUseMultiLanguage = false;
  std::string languageKey;

  int fontStyleID = -1;   ///< The style preset that was applied last.
  int colorStyleID = -1;  ///< The scripts' own; applying a colour preset leaves it.

  Ref<SDFFont> sdfFont;
  bool forceDynamic = false;

  /// Whether it tries the SDF path.
  bool IsSDF() const { return sdfFont && !forceDynamic; }
  bool IsOnSDFPath() const { return IsSDF() && canSDF; }

  /// Turns <font color='#...'> pairs into colour pairs, stops a count-up, and chooses the path.
  void SetText(std::string value) override;

  /// Takes the text for `languageKey` from `getValueFunc`, as it does before its first frame.
  void SetLocalLanguage();

  /// Counts from one number to the other in `duration` seconds of game time, replacing a count in progress.
  void TweenInt(int from, int to, float duration) { TweenIntWithFormat("{0}", from, to, duration); }

  /// `format` is as for `FormatInteger`.
  void TweenIntWithFormat(std::string format, int from, int to, float duration);

  /// At the rectangle's width. Like `GetTextSize`, it measures with the dynamic font on either path.
  float GetTextHeight(std::string_view s) const;

  /// The width on one line, up to `maxWidth`; and the height when wrapped at `maxWidth`, from `minHeight` up.
  Vector2 GetTextSize(std::string_view s, float maxWidth, float minHeight) const;

  /// On the SDF path, these two are as they were measured when the string was set.
  float PreferredWidth() override { return IsOnSDFPath() ? sdfPerSize.x : Text::PreferredWidth(); }
  float PreferredHeight() override { return IsOnSDFPath() ? sdfPerSize.y : Text::PreferredHeight(); }

  SDFGenerateInfo GetSDFGenrateInfo() const;

  void ChangeGray(int gray) override { ctrl.ChangeGray(gray); }
  Material* GetMaterial() const override;
  Texture* MainTexture() const override;

  /// Adds a bar to each line as it is drawn. Its top lies `hdelta` of the way down the line's quads, and it
  /// is `sizeDelta` times as thick as the font's "_".
  void ApplyLine(VertexStream& vh, float hdelta, Color color, float sizeDelta) const;

  void OnCreate() override;
  void OnFirstFrame() override { SetLocalLanguage(); }

 protected:
  void OnPopulateMesh(VertexStream& stream) override;
  virtual void OnSDFPopulateMesh(VertexStream& stream);

  /// The base mesh of the path in use, for the stored `text`.
  virtual void TextOnPopulateMesh(VertexStream& stream);

  /// Columns, tail cut, underline, gradient, strike-through, outline and shadow, in that order. The SDF mesh
  /// has its own effects and is left alone.
  virtual void OnAdvPopulateMesh(VertexStream& toFill);

  /// Where the units of the stored `text` lie in the mesh that `TextOnPopulateMesh` has just filled, on
  /// either path. Units at the end that have no quad are left out.
  void FindUnitAreas(const VertexStream& stream, UnitAreas& areas) const;

  /// Chooses the path for a string that is about to be drawn, and measures it. For when `IsSDF`.
  void UpdateSDFText(std::optional<std::string_view> value);

 private:
  friend struct Description<TText>;

  /// What a tail cut has done to the present mesh, in quads.
  struct TailCut {
    size_t kept = 0;
    size_t dots = 0;
  };

  Routine CountUp(std::string format, int from, int to, float duration);

  void OnRevertMesh(VertexStream& vh) const;
  void OnTailCutPopulateMesh(VertexStream& vh);
  void OnWrapTailCutPopulateMesh(VertexStream& vh);
  void ReplaceTail(std::vector<UIVertex>& stream, size_t keptGlyphs, std::span<const TextQuad> dots,
                   Vector2 offset);
  void AddLineToStream(std::vector<UIVertex>& stream, float startPosY, float minX, float maxX, Color color,
                       float heightDelta) const;

  RoutineHandle tweenCor;
  Vector2 sdfPerSize;
  bool canSDF = true;
  std::optional<TailCut> tailCut;
};

}  // namespace quarn
