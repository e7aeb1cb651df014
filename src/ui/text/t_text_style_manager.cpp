/*
 * Looks up presets by number for callers that hold no manager, through the static `instance` that
 * `OnCreate` sets and `Destroy` clears. The setters let the preset write itself into the text and
 * then mark the text dirty. `GetColor` hands back a colour and touches no text.
 */
#include "src/ui/text/t_text_style_manager.h"

#include "engine/base/log.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

// The number is the index itself, so entry 0 is never found: with three entries, 1 and 2 are
// valid. An entry left unassigned counts as missing too.
template <class Preset>
Preset* FindPreset(const std::vector<Ref<Preset>>& presets, int id) {
  return id > 0 && id < std::ssize(presets) ? presets[id].Get() : nullptr;
}

}  // namespace

QUARN_DESCRIBE(TTextStyleManager, Component) {
  type.Field("styles", &TTextStyleManager::styles, Authored | Scripts);
  type.Field("colors", &TTextStyleManager::colors, Authored | Scripts);
  type.StaticProperty("instance", &TTextStyleManager::Instance);
  type.StaticMethod("SetStyle", &TTextStyleManager::SetStyle);
  type.StaticMethod("SetColor", &TTextStyleManager::SetColor);
  type.StaticMethod("GetColor", &TTextStyleManager::GetColor);
  type.StaticMethod("GetStyleColor", &TTextStyleManager::GetStyleColor);
  type.Method("Destroy", &TTextStyleManager::Destroy);
}

void TTextStyleManager::SetStyle(int id, Ref<TText> com) {
  if (!instance) return;
  const TTextStyle* style = FindPreset(instance->styles, id);
  if (!style) return LogInfo("没有这个Text Style {}了，请修改代码重新设置。", id);
  style->ApplyStyle(*com);
  // Recorded after the preset has been applied, so a failed lookup keeps the previous number.
  com->fontStyleID = id;
  com->SetAllDirty();
}

void TTextStyleManager::SetColor(int id, Ref<TText> com) {
  if (!instance) return;
  const TTextStyleColor* color = FindPreset(instance->colors, id);
  if (!color) return LogError("没有这个Color Style {}了，请修改代码重新设置。", id);
  color->ApplyStyle(*com);
  com->SetAllDirty();
}

Color TTextStyleManager::GetColor(int id) {
  if (!instance) return kWhite;
  // Gives the plain colour alone; the gradient colours and the colour type of the preset are not
  // part of the answer.
  if (const TTextStyleColor* preset = FindPreset(instance->colors, id)) return preset->color;
  LogInfo("没有这个Color Style {}了", id);
  return kWhite;
}

}  // namespace quarn
