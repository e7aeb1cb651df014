#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/asset.h"
#include "engine/ui/controls/input_field.h"

namespace quarn {

/// The hidden developer panel. Holding a finger in the lower left corner of the screen for a second opens it.
/// What it shows is its child "Canvas".
class GMPlugin : public Component {
 public:
  Ref<TextAsset> alg;  ///< The panel's own script, run each time it opens.
  Ref<InputField> input;
  Ref<Text> outPut;

  static GMPlugin* Instance() { return instance; }

  void Show();
  void Hide() { Root().SetActive(false); }

  /// Runs Lua in the module "gm_plugin", whose globals all of the panel's snippets share. Does nothing while
  /// no scripts run.
  static void DoString(std::string_view code);

  /// Run the typed text as Lua, or send it to the server as a chat command.
  void Btn_DoLua() const { DoString(input->GetText()); }
  void Btn_DoChat() const;

  void OutputCallBackHandler(std::string text) const;

  void OnCreate() override { instance = this; }
  void OnFirstFrame() override { Hide(); }
  void Update() override;

 private:
  /// Found on first use; an error when there is none.
  SceneObject& Root();

  static inline Ref<GMPlugin> instance;

  Ref<SceneObject> root;
  std::optional<double> downTime;  ///< When the press in the corner began.
};

}  // namespace quarn
