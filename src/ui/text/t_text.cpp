/*
 * Keeps a text's string, its choice between two fonts and its base mesh in step. SetText
 * normalises the markup and has UpdateSDFText check the string against the SDF font, which sets
 * canSDF and the preferred size. Material, texture, areas and mesh then all follow IsOnSDFPath, so
 * that they agree on one font. When the mesh is filled, TextOnPopulateMesh applies the path again
 * before drawing, and the dynamic path's effects come after it.
 */
#include "src/ui/text/t_text.h"

#include "engine/reflect/describe.h"
#include "engine/render/material.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"
#include "src/ui/text/format_integer.h"

namespace quarn {
namespace {

// Replaces from left to right without searching the inserted text again. `from` must not be empty,
// or the search would never move on.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  size_t found = text.find(from);
  if (found == text.npos) return text;

  std::string replaced;
  size_t next = 0;
  for (; found != text.npos; found = text.find(from, next)) {
    replaced.append(text, next, found - next).append(to);
    next = found + from.size();
  }
  return replaced.append(text, next);
}

}  // namespace

QUARN_DESCRIBE(TTextColorType) {
  type.Enumerator("Single", TTextColorType::Single);
  type.Enumerator("Gradient", TTextColorType::Gradient);
}

QUARN_DESCRIBE(TText, Text) {
  // Nil reads back as an empty string, but unlike one it fails the SDF check.
  const auto setText = [](TText& self, const std::optional<std::string>& value) {
    self.SetText(value.value_or(""));
    // Has to follow SetText, which may itself choose the path, for the empty string.
    if (!value && self.IsSDF()) self.UpdateSDFText(std::nullopt);
  };
  type.Property("text", &TText::GetText, setText, Authored | Scripts);
  type.StaticField("getValueFunc", &TText::getValueFunc, Scripts);
  type.Field("colorType", &TText::colorType, Authored | Scripts);
  type.Field("isUnderLine", &TText::isUnderLine, Authored | Scripts);
  type.Field("isStrickLine", &TText::isStrickLine, Authored | Scripts);
  type.Field("isTailCut", &TText::isTailCut, Authored | Scripts);
  type.Field("isWrapTailCut", &TText::isWrapTailCut, Authored | Scripts);
  type.Field("strickLineColor", &TText::strickLineColor, Authored | Scripts);
  type.Field("isShadow", &TText::isShadow, Authored | Scripts);
  type.Field("shadowDistance", &TText::shadowDistance, Authored | Scripts);
  type.Field("shadowColor", &TText::shadowColor, Authored | Scripts);
  type.Field("isOutLine", &TText::isOutLine, Authored | Scripts);
  type.Field("outLineDistance", &TText::outLineDistance, Authored | Scripts);
  type.Field("outLineColor", &TText::outLineColor, Authored | Scripts);
  type.Field("gradientTopColor", &TText::gradientTopColor, Authored | Scripts);
  type.Field("gradientBottomColor", &TText::gradientBottomColor, Authored | Scripts);
  type.Field("isUseMultiLanguage", &TText::isUseMultiLanguage, Authored | Scripts);
  type.Field("languageKey", &TText::languageKey, Authored | Scripts);
  type.Field("fontStyleID", &TText::fontStyleID, Authored | Scripts);
  type.Field("colorStyleID", &TText::colorStyleID, Authored | Scripts);
  type.Field("isRevert", &TText::isRevert, Authored | Scripts);
  type.Field("xGap", &TText::xGap, Authored | Scripts);
  type.Field("sdfFont", &TText::sdfFont, Authored | Scripts);
  type.Field("forceDynamic", &TText::forceDynamic, Authored | Scripts);
  type.Property("isSDF", &TText::IsSDF);
  type.Method("ChangeGray", &TText::ChangeGray);
  type.Method("SetLocalLanguage", &TText::SetLocalLanguage);
  type.Method("TweenInt", &TText::TweenInt);
  type.Method("TweenIntWithFormat", &TText::TweenIntWithFormat);
  type.Method("ApplyLine", &TText::ApplyLine);
  type.Method("GetTextHeight", &TText::GetTextHeight);
  type.Method("GetTextSize", &TText::GetTextSize);
}

// canSDF starts as true and sdfPerSize as zero, so both need a real check and measurement before
// they are relied on.
void TText::OnCreate() {
  if (IsSDF()) UpdateSDFText(GetText());
}

// Works on the normalised string throughout, so that the comparison with the stored one is like
// with like: "<font color='#ff0000'>A</font>" becomes "<color='#ff0000'>A</color>". The count-up
// is stopped first, or its next step would overwrite the new value. UpdateSDFText gets the string
// directly because `text` still holds the old one, and must run before the string is moved away.
void TText::SetText(std::string value) {
  value = ReplaceAll(ReplaceAll(std::move(value), "<font color='#", "<color='#"), "</font>", "</color>");
  StopRoutine(tweenCor);
  if (IsSDF() && value != text) UpdateSDFText(value);
  Text::SetText(std::move(value));
}

// Needs an sdfFont. Everything is marked dirty only when the answer changes, since the other path
// has another material, texture and mesh. A dormant owner skips the switch in ctrl, which
// TextOnPopulateMesh makes at the next fill. The size is measured only for a string that passes,
// so a null value, which fails the check, is not dereferenced.
void TText::UpdateSDFText(std::optional<std::string_view> value) {
  const bool could = sdfFont->CheckCouldSDF(value);
  if (std::exchange(canSDF, could) != could) SetAllDirty();
  if (!Owner().IsDormant()) ctrl.SetSDF(could);
  if (could) sdfPerSize = sdfFont->GetPreferredSize(*value, GetSDFGenrateInfo());
}

// Without a key or a callback the present text stays.
void TText::SetLocalLanguage() {
  if (isUseMultiLanguage && !languageKey.empty() && getValueFunc) SetText(getValueFunc(languageKey));
}

void TText::TweenIntWithFormat(std::string format, int from, int to, float duration) {
  StopRoutine(tweenCor);
  tweenCor = StartRoutine(CountUp(std::move(format), from, to, duration));
}

// Writes through Text::SetText because the override would stop tweenCor, which is this very
// routine. From 0 to 100 in 2 seconds, half a second gives t = 0.25 and shows 25. A duration of
// zero or less shows `to` at once.
Routine TText::CountUp(std::string format, int from, int to, float duration) {
  const double start = Time::time;
  while (true) {
    const double t = duration > 0 ? std::min((Time::time - start) / duration, 1.0) : 1;
    Text::SetText(FormatInteger(format, RoundToInt(from * (1 - t) + t * to)));
    // std::min yields exactly 1.0 at the end, so the equality is reliable, and the text written
    // just before is `to` itself.
    if (t == 1) co_return;
    co_await EndOfFrame();
  }
}

float TText::GetTextHeight(std::string_view s) const {
  return Measure(s, GenerationSettings({GetRectTransform().GetRect().width, 0})).y;
}

// Measures twice, as the natural width needs overflow and the height needs wrapping. A text 250
// wide with a maxWidth of 200 gives 200 and the height of its wrapped lines.
Vector2 TText::GetTextSize(std::string_view s, float maxWidth, float minHeight) const {
  TextSettings settings = GenerationSettings({maxWidth, 0});
  settings.horizontalOverflow = HorizontalWrapMode::Overflow;
  const float width = Measure(s, settings).x;
  settings.horizontalOverflow = HorizontalWrapMode::Wrap;
  return {std::min(width, maxWidth), std::max(Measure(s, settings).y, minHeight)};
}

// Both the mesh and FindUnitAreas are laid out from this, which keeps the areas on the quads. A
// single colour goes in as equal top and bottom, which QuadWriter takes as plain and does not
// interpolate.
SDFGenerateInfo TText::GetSDFGenrateInfo() const {
  const bool isGradient = colorType == TTextColorType::Gradient;
  return {.rect = GetRectTransform().GetRect(),
          .fontSize = FontSize(),
          .anchor = Alignment(),
          .hWrap = HorizontalOverflow() == HorizontalWrapMode::Wrap,
          .vWrap = VerticalOverflow() == VerticalWrapMode::Truncate,
          .lineSpace = LineSpacing(),
          .top = isGradient ? gradientTopColor : GetColor(),
          .bottom = isGradient ? gradientBottomColor : GetColor(),
          .outColor = outLineColor,
          .isOutLine = isOutLine,
          .outLineSize = outLineDistance.x,
          .shadowColor = shadowColor,
          .isShadow = isShadow,
          .shadowSize = shadowDistance,
          .isStrick = isStrickLine,
          .strickColor = strickLineColor,
          .isUnderLine = isUnderLine,
          .itatic = IsItalic(GetFontStyle())};
}

// The default SDF material steps in only when neither an assigned nor a variant material is there
// to be used.
Material* TText::GetMaterial() const {
  if (IsOnSDFPath() && !AssignedMaterial() && !ctrl.VariantMaterial()) {
    return &TEffectUtils::DefaultSDFGraphicMaterial();
  }
  return VariantGraphic::GetMaterial();
}

Texture* TText::MainTexture() const {
  if (!IsOnSDFPath()) return Text::MainTexture();
  // NOLINTNEXTLINE(bugprone-parent-virtual-call): `Text` would answer with the texture of the other font.
  return sdfFont->texture ? sdfFont->texture.Get() : Graphic::MainTexture();
}

void TText::OnPopulateMesh(VertexStream& stream) {
  TextOnPopulateMesh(stream);
  OnAdvPopulateMesh(stream);
}

void TText::OnSDFPopulateMesh(VertexStream& stream) { sdfFont->Generate(stream, text, GetSDFGenrateInfo()); }

// The two paths index differently. The SDF path ignores the stream, lays the text out again and
// indexes by the string with its tags, whose own units stay empty: in "<color=#ff0000>A</color>"
// the "A" is entry 15, after 15 empty ones. The dynamic path gives one area per quad, in mesh
// order.
void TText::FindUnitAreas(const VertexStream& stream, UnitAreas& areas) const {
  if (IsOnSDFPath()) {
    sdfFont->FindUnitAreas(text, GetSDFGenrateInfo(), areas);
    return;
  }
  areas.clear();
  for (auto rest = stream.Vertices(); rest.size() >= kVerticesPerQuad;
       rest = rest.subspan(kVerticesPerQuad)) {
    areas.emplace_back(TEffectUtils::GetRect(rest.first(kVerticesPerQuad)));
  }
}

void TText::TextOnPopulateMesh(VertexStream& stream) {
  // Writing `sdfFont` or `forceDynamic` changes the path unannounced, and a mesh needs its own shader and
  // atlas.
  ctrl.SetSDF(IsOnSDFPath());
  SetMaterialDirty();
  // Only the base mesh is made here. OnPopulateMesh runs the effects afterwards, and they return
  // at once on the SDF path.
  if (IsOnSDFPath()) {
    OnSDFPopulateMesh(stream);
  } else {
    Text::OnPopulateMesh(stream);
  }
}

}  // namespace quarn
