/*
 * Checks how a button's look follows presses, its interactable flag and its warning flag, through
 * colour, sprite, text colour and scale. BuildButton puts the feedback component under test on a
 * button and hands button and face to Lua. The tests then press, move away or change flags, and
 * read the look back.
 */
#include "tests/support/touch_test.h"

namespace quarn {
namespace {

constexpr Vector2 kOnButton{50, 50};

class PressFeedback : public TouchTest {
 protected:
  // The feedback text is joined on after a comma, so it must hold at least one component. It may
  // hold several, separated by commas.
  void BuildButton(const std::string& feedback, std::string_view children = "") {
    BuildScreen(
        Box("ok", {0, 0, 100, 100}, R"({"type": "TImage"}, {"type": "TButton"},)" + feedback, children));
    Lua("button = ok:GetComponent(TButton); face = ok:GetComponent(TImage)");
  }
};

TEST_F(PressFeedback, ADisabledLookOutlastsPresses) {
  BuildButton(
      R"({"type": "ButtonColorSwitch", "target": {"ref": "ok"}, "normal": [1, 0, 0, 1], "down": [0, 1, 0, 1],
                  "disable": [0, 0, 1, 1]})");
  Press(kOnButton);
  Lua("equal(face.color.g, 1)");
  MoveTo({500, 500});
  // Leaving the button brings back the normal colour even though the finger is still down.
  Lua("equal(face.color.r, 1); button.interactable = false; equal(face.color.b, 1)");
  Release({500, 500});
  Press(kOnButton);
  // A press on a disabled button keeps the disabled colour. Enabling it again gives the normal
  // colour, not the pressed one, although the press has not been released.
  Lua("equal(face.color.b, 1); button.interactable = true; equal(face.color.r, 1)");
}

TEST_F(PressFeedback, AnAbsentSpriteFallsBackToTheNormalOne) {
  constexpr const char* kPicture = R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"/>)";
  AddAssets({{"up.svg", kPicture}, {"grey.svg", kPicture}});
  BuildButton(
      R"({"type": "ButtonImageSwitch", "image": {"ref": "ok"}, "normal": {"asset": "up"}, "disable": {"asset": "grey"}})");
  // No sprite for the pressed state is given, so the normal one stays.
  Press(kOnButton);
  Lua("equal(face.sprite.name, 'up'); button.interactable = false; equal(face.sprite.name, 'grey')");
}

TEST_F(PressFeedback, AWarningColoursTheLabelOrItsOwnTarget) {
  // Preset n has a red channel of n / 10.
  std::string presets;
  for (int n = 1; n <= 4; ++n) {
    presets += Box(fmt::format("c{}", n), {},
                   fmt::format(R"({{"type": "TTextStyleColor", "color": [0.{}, 0, 0, 1]}})", n)) +
               (n < 4 ? "," : "");
  }
  // The null in front makes list index n match preset cn.
  Build(Box("styles", {}, R"({"type": "TTextStyleManager",
      "colors": [null, {"ref": "c1"}, {"ref": "c2"}, {"ref": "c3"}, {"ref": "c4"}]})",
            presets));
  const auto textSwitch = [](const char* fields) {
    return fmt::format(R"({{"type": "ButtonTextColorSwitch", "normal": 1, "disable": 2, "warning": 3, {}}})",
                       fields);
  };
  // The first switch names no warning target, so its own text takes the warning colour. The second
  // sends the warning to price and leaves verb as it is.
  BuildButton(textSwitch(R"("target": {"ref": "ok/plain"})") + "," +
                  textSwitch(R"("target": {"ref": "ok/verb"}, "warningTarget": {"ref": "ok/price"})"),
              Box("plain", {}, R"({"type": "TText"})") + "," + Box("verb", {}, R"({"type": "TText"})") + "," +
                  Box("price", {}, R"({"type": "TText", "fontStyleID": 4})"));
  // Multiplying red by 10 and rounding gives back the preset number. After a warning price returns
  // to its own style 4, not to the switch's normal 1. When the button is disabled as well, the
  // targets show the disabled preset while price still shows the warning.
  Lua(R"(local function preset(o) return math.floor(o:GetComponent(TText).color.r * 10 + 0.5) end
         local function presets() return {preset(plain), preset(verb), preset(price)} end
         button.warning = true; equal(presets(), {3, 1, 3})
         button.warning = false; equal(presets(), {1, 1, 4})
         button.interactable = false; button.warning = true; equal(presets(), {2, 2, 3}))");
}

TEST_F(PressFeedback, AnEarlyReleaseShrinksFromTheScaleReached) {
  BuildButton(R"({"type": "ButtonScale", "to": [2, 2, 2], "headTime": 0.4, "tailTime": 0.2})");
  Press(kOnButton);
  // Half of headTime reaches half of the growth: 1 + 0.5 = 1.5.
  RunFor(0.2f);
  Lua("near(ok.transform.localScale.x, 1.5)");
  Release(kOnButton);
  // Half of tailTime covers half of the way from 1.5 to 1. A shrink that began at the full size of
  // 2 would still be at 1.5.
  RunFor(0.1f);
  Lua("near(ok.transform.localScale.x, 1.25)");
  RunFor(0.12f);
  Lua("equal(ok.transform.localScale.x, 1)");

  Press(kOnButton);
  RunFor(0.5f);
  // Disabling drops the scale without the usual shrink, which after 0.1 of its 0.2 seconds would
  // stand at 1.5. The new press must not make the button grow either.
  Lua("equal(ok.transform.localScale.x, 2); button.interactable = false");
  Release(kOnButton);
  Press(kOnButton);
  RunFor(0.1f);
  Lua("equal(ok.transform.localScale.x, 1)");
}

}  // namespace
}  // namespace quarn
