#include <malloc.h>

#include <array>
#include <cstdlib>

#include "benchmarks/support/speed_target.h"
#include "engine/assets/asset_bundle.h"
#include "engine/scene/instantiate.h"
#include "src/presentation/battle/battle_role.h"

namespace quarn {
namespace {

/// Units that run, swing and shoot at their neighbours, each once a second.
class Battle {
 public:
  explicit Battle(int64_t count) {
    const auto file = [](const char* name, const char* json) {
      return AssetFile{name, std::make_shared<const std::string>(json)};
    };
    auto& bundle = Create<AssetBundle>(
        "battle",
        std::vector{
            file(
                "clip.json",
                R"({"type": "AnimationClip", "tracks": [{"path": "arm", "rotation": [[0, [0, 0, 0]], [0.3, [90, 0, 0]]]}]})"),
            file(
                "shot.json",
                R"({"components": [{"type": "EffectInfo", "showType": "FlyParabola", "isAtkEffect": true, "flySpeed": 20}]})"),
            file(
                "spark.json",
                R"({"components": [{"type": "EffectInfo"}], "children": [{"components": [{"type": "ParticleSystem", "duration": 0.3}]}]})"),
            file("unit.json", R"({"children": [{"name": "arm"}], "components": [
          {"type": "BattleRole", "heroAnim": {"ref": ""}, "heroEffect": {"ref": ""}},
          {"type": "Animation", "clips": {"attack": {"asset": "clip"}, "stand01": {"asset": "clip"}}},
          {"type": "RoleAnimation", "anim": {"ref": ""}, "action": "Stand"},
          {"type": "RoleEffect", "attackEffect": {"shotEffects": [{"asset": "shot"}], "atkHitEffects": [{"asset": "spark"}]}}]})")});
    for (int i = 0; i < count; ++i) {
      units.emplace_back(&Instantiate(*bundle.Load<BattleRole>("unit")));
      units.back()->SetRow(1);
      units.back()->Set3DPosition({static_cast<float>(i) * 5, 0, static_cast<float>(i % 2) * 10});
    }
  }

  void Frame() {
    for (size_t i = 0; i < units.size(); ++i) {
      const Ref<BattleRole> enemy = units[i ^ 1];
      units[i]->RunTo(*enemy, nullptr, 0);
      if ((frame + i) % kFramesPerSecond != 0) continue;
      units[i]->PlayAnim(MapRoleActionType::Attack);
      units[i]->PlayAtkEffect(MapRoleActionType::Attack, {enemy}, nullptr, 1);
    }
    ++frame;
    engine.Frame();
  }

  /// Fights until so many more effects have been started, and lets them end.
  void PlayEffects(size_t count) {
    for (size_t i = 0; i < count / 2 * kFramesPerSecond / units.size(); ++i) Frame();
    for (size_t i = 0; i < 3 * kFramesPerSecond; ++i) engine.Frame();
  }

 private:
  static constexpr size_t kFramesPerSecond = 60;

  BenchEngine engine;
  std::vector<Ref<BattleRole>> units;
  size_t frame = 0;
};

/// Bytes of heap in use, as the allocator counts them. It counts as in use the few freed blocks of each small
/// size that it keeps for the thread's next allocations, and how many it keeps depends on the last
/// allocations and frees: over the first fights of a process they grow by some KiB, and the repetitions of a
/// benchmark read differently. So each reading first fills that cache to the brim; two readings then differ
/// by what the program holds alone.
size_t HeapInUse() {
  constexpr size_t kSizes = 64;    // It keeps blocks of 24 to 1032 bytes, by steps of 16,
  constexpr size_t kPerSize = 16;  // and 7 of each unless it is tuned to keep more.
  std::array<void*, kSizes * kPerSize> blocks{};
  for (size_t i = 0; i < blocks.size(); ++i) blocks[i] = std::malloc(24 + i / kPerSize * 16);
  benchmark::DoNotOptimize(blocks);
  for (void* block : blocks) std::free(block);
  return mallinfo2().uordblks;
}

void BattleFrame(benchmark::State& state) {
  Battle battle(state.range());
  for (int i = 0; i < 120; ++i) battle.Frame();
  for (auto _ : state) battle.Frame();
}

void TenThousandEffects(benchmark::State& state) {
  Battle battle(100);
  // As long a fight as the measured one: after a shorter one, the lists in which the units' components keep
  // their routines (and the ended ones until a full list is swept) still grow by some hundred bytes in the
  // measured one.
  battle.PlayEffects(10'000);
  const auto objects = static_cast<double>(LiveObjectCount());
  const auto bytes = static_cast<double>(HeapInUse());
  for (auto _ : state) battle.PlayEffects(10'000);
  const double grownKiB = std::floor(std::max(0.0, static_cast<double>(HeapInUse()) - bytes) / 1024);
  state.counters["objects"] = static_cast<double>(LiveObjectCount()) - objects;
  state.counters["KiB"] = grownKiB;
}

BENCHMARK(BattleFrame)->Arg(100)->Arg(400);
BENCHMARK(TenThousandEffects)->Iterations(1);

const SpeedTarget kLinear("A battle frame of 400 units against 100", "BattleFrame/400", "BattleFrame/100", 5);
const SpeedTarget kObjects("Objects left by 10,000 effects", "TenThousandEffects", "objects");
const SpeedTarget kMemory("KiB of heap left by 10,000 effects", "TenThousandEffects", "KiB");

}  // namespace
}  // namespace quarn
