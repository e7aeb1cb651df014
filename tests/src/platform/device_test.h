#pragma once

#include "engine/assets/settings.h"
#include "engine/device/desktop/stand_in.h"
#include "tests/support/engine_test.h"

namespace quarn {

/// The engine with an eye on the calls that the desktop's stand-ins get.
class DeviceTest : public EngineTest {
 protected:
  ~DeviceTest() override { StandIn::onCall.RemoveListener(eye); }

  void UseSettings(std::string_view json) {
    scratch.Write("app/settings.json", json);
    Settings::Use(Settings::Read(scratch / "app"));
  }

  void UseDevice(const std::string& json) { UseSettings(R"({"device": )" + json + "}"); }

  std::vector<std::string> TakeCalls() { return std::exchange(calls, {}); }

 private:
  std::vector<std::string> calls;
  const ListenerId eye =
      StandIn::onCall.AddListener([this](const std::string& call) { calls.push_back(call); });
};

}  // namespace quarn
