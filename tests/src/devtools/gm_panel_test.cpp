/*
 * Operates the `GMPlugin` panel with touches and from Lua, on a screen built in the fixture with
 * one widget for each kind of binder. The widgets' Lua snippets leave notes, and the tests read
 * these notes to see which snippet ran, how often and with what value. The script in `alg` counts
 * its own runs, which shows how often the panel really opened.
 */
#include "src/devtools/gm_plugin.h"
#include "tests/support/touch_test.h"

namespace quarn {
namespace {

class GMPanel : public TouchTest {
 protected:
  GMPanel() {
    AddAssets({{"alg.txt", "opened = (opened or 0) + 1"}});
    // `run` has two effects per click: its snippet leaves a note and its button call hides the
    // panel again.
    const std::string widgets =
        Box("run", {400, 0, 100, 100},
            R"json({"type": "Image"}, {"type": "GMPluginBtnAction", "lua": "note 'ran'(opened)"},
            {"type": "Button", "onClickCalls": [{"target": {"ref": "gm", "type": "GMPlugin"}, "method": "Hide"}]})json") +
        "," + Box("flag", {}, R"json({"type": "Toggle"}, {"type": "GMPluginToggleAction",
            "lua": "note(gm_plugin_toggle.name)(value)"})json") +
        "," + Box("menu", {}, R"json({"type": "Dropdown"}, {"type": "GMPluginDropdown",
            "luaInit": "gm_plugin_dropdown.options = {'a', 'b'}", "lua": "note 'menu'(gm_plugin_dropdown.value)"})json") +
        "," + Box("level", {}, R"json({"type": "InputField"}, {"type": "GMPluginInputAction",
            "lua": "note 'level'(gm_plugin_input_herolv.text)"})json") +
        "," + Box("line", {}, R"({"type": "InputField", "multiLine": true})");
    BuildScreen(Box("gm", {},
                    R"({"type": "GMPlugin", "alg": {"asset": "alg"}, "input": {"ref": "gm/Canvas/line"}})",
                    Box("Canvas", {}, "", widgets)));
    Lua("panel = GMPlugin.instance");
  }

  // Holds the point for the given time, then leaves the panel a second to react. `Find` passes
  // over the hidden canvas, so finding it means that the panel is open.
  bool OpensAfter(float seconds, Vector2 point) {
    Press(point);
    RunFor(seconds);
    Release(point);
    RunFor(1);
    return SceneObject::Find("gm/Canvas") != nullptr;
  }
};

TEST_F(GMPanel, ALongPressInTheCornerOpensIt) {
  // 0.8 seconds are too short. 181 is too far right and 321 too far up, while (179, 319) still
  // counts, so the corner ends at about 180 by 320.
  EXPECT_FALSE(OpensAfter(0.8f, {10, 10}));
  EXPECT_FALSE(OpensAfter(1.5f, {181, 10}));
  EXPECT_FALSE(OpensAfter(1.5f, {10, 321}));
  EXPECT_TRUE(OpensAfter(2.5f, {179, 319}));
  // The panel is already open here. It stays open and does not run its script again, as the
  // `ran:1` below shows.
  EXPECT_TRUE(OpensAfter(1.5f, {10, 10}));
  Click({450, 50});
  EXPECT_EQ(TakeNotes(), "ran:1");
  EXPECT_FALSE(OpensAfter(0, {10, 10}));
  EXPECT_TRUE(OpensAfter(1.5f, {10, 10}));
  // Two openings make 2, and the count lives in the `gm_plugin` table, not among the globals.
  Lua("equal(gm_plugin.opened, 2); equal(opened, nil)");
}

TEST_F(GMPanel, BindersRunTheirSnippetsOncePerChange) {
  // Showing the panel twice must not bind a widget twice, or its change would leave two notes.
  Lua(R"(panel:Show(); panel:Hide(); panel:Show()
         flag:GetComponent(Toggle).isOn = true
         menu:GetComponent(Dropdown).value = 1
         level:GetComponent(InputField).text = "30")");
  EXPECT_EQ(TakeNotes(), "flag:true menu:1 level:30");
}

TEST_F(GMPanel, TypedTextCannotLeaveItsString) {
  // Quotes, a final backslash, line breaks and closing brackets would all end or bend a Lua string
  // if the text were pasted into code. The command must receive them unchanged. Text run as Lua
  // does report its syntax errors.
  Lua(R"lua(NetMessageMgr = {SendGMCmd = function(self, ...) sent = {...} end}
            for _, text in ipairs{'") os.exit(3) --', "a\\", "it's\n2\t1 ]] 金币"} do
              panel.input.text = text
              panel:Btn_DoChat()
              equal(sent, {text})
            end
            panel.input.text = "x = = 1"
            fails("gm_plugin", function() panel:Btn_DoLua() end))lua");
  // With the Lua state gone, the button must do nothing instead of throwing.
  CloseLua();
  EXPECT_NO_THROW(GMPlugin::Instance()->Btn_DoLua());
}

}  // namespace
}  // namespace quarn
