#include "src/devtools/gm_plugin.h"

#include <utility>

#include "engine/lua/lua_state.h"
#include "engine/reflect/describe.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

constexpr double kHoldSeconds = 1;
constexpr float kCornerShare = 0.2f;

bool IsInCorner(Vector2 point) {
  return point.x / Screen::Size().x <= kCornerShare && point.y / Screen::Size().y <= kCornerShare;
}

/// A Lua literal that reads as exactly these bytes.
std::string Quoted(std::string_view text) {
  std::string literal = "\"";
  for (const unsigned char byte : text) {
    if (byte < ' ' || byte > '~' || byte == '"' || byte == '\\') {
      literal += fmt::format("\\{:03}", byte);
    } else {
      literal += static_cast<char>(byte);
    }
  }
  return literal + '"';
}

}  // namespace

QUARN_DESCRIBE(GMPlugin, Component) {
  type.StaticProperty("instance", &GMPlugin::Instance);
  type.Field("alg", &GMPlugin::alg, Authored | Scripts);
  type.Field("input", &GMPlugin::input, Authored | Scripts);
  type.Field("outPut", &GMPlugin::outPut, Authored | Scripts);
  type.Method("Show", &GMPlugin::Show);
  type.Method("Hide", &GMPlugin::Hide);
  type.Method("DoString", [](GMPlugin&, std::string_view code) { GMPlugin::DoString(code); });
  type.Method("Btn_DoLua", &GMPlugin::Btn_DoLua);
  type.Method("Btn_DoChat", &GMPlugin::Btn_DoChat);
  type.Method("OutputCallBackHandler", &GMPlugin::OutputCallBackHandler);
}

void GMPlugin::Show() {
  Root().SetActive(true);
  if (alg) DoString(*alg->bytes);
}

void GMPlugin::DoString(std::string_view code) {
  if (!LuaState::HasMain()) return;
  LuaState::Main().Run(fmt::format("module('gm_plugin',package.seeall)\r\n{}", code), "gm_plugin");
}

void GMPlugin::Btn_DoChat() const {
  DoString(fmt::format("NetMessageMgr:SendGMCmd({})", Quoted(input->GetText())));
}

void GMPlugin::OutputCallBackHandler(std::string text) const { outPut->SetText(std::move(text)); }

SceneObject& GMPlugin::Root() {
  if (!root) {
    const Transform* canvas = GetTransform().Find("Canvas");
    if (!canvas) throw Error("the GM panel \"{}\" has no child \"Canvas\"", Name());
    root = &canvas->Owner();
  }
  return *root;
}

void GMPlugin::Update() {
  if (!root || root->IsActiveSelf()) {
    // A press that ends while the panel is open must not open it again later.
    downTime.reset();
    return;
  }
  if (Input::PointerWentDown() && IsInCorner(Input::PointerPosition())) downTime = Time::time;
  if (downTime && Time::time - *downTime > kHoldSeconds) {
    downTime.reset();
    Show();
  }
  if (!Input::PointerIsHeld()) downTime.reset();
}

}  // namespace quarn
