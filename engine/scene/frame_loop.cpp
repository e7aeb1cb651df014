/*
 * Runs a frame as a fixed sequence of registered tasks, component hooks and routine passes.
 * FrameTask objects at namespace scope fill one task list per phase during static initialisation,
 * and Step and Shutdown run those lists. ReloadScene only sets a flag, so the scene is replaced
 * after the frame's drawing and not under running code.
 */
#include "engine/scene/frame_loop.h"

#include <array>
#include <vector>

#include "engine/base/log.h"
#include "engine/scene/component_hooks.h"
#include "engine/scene/input.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

bool isReloadDue = false;

std::vector<void (*)()>& TasksOf(FramePhase phase) {
  // Built on first use, because FrameTask constructors in other source files may run before this
  // file's own globals exist.
  static std::array<std::vector<void (*)()>, static_cast<size_t>(FramePhase::Shutdown) + 1> tasks;
  return tasks[static_cast<size_t>(phase)];
}

void RunTasks(std::initializer_list<FramePhase> phases) {
  for (FramePhase phase : phases) {
    for (void (*work)() : TasksOf(phase)) Guarded(work);
  }
}

void DestroyRoots(bool keptOnesToo) {
  const std::vector<Ref<SceneObject>> roots(SceneObject::Roots().begin(), SceneObject::Roots().end());
  for (const Ref<SceneObject> root : roots) {
    if (root && (keptOnesToo || !root->IsKeptAcrossScenes())) DestroyImmediate(root);
  }
  DestroyPendingObjects();
}

}  // namespace

FrameTask::FrameTask(FramePhase phase, void (*work)()) { TasksOf(phase).push_back(work); }

void FrameLoop::Step(float realDelta) {
  using enum FramePhase;
  Time::Advance(realDelta);
  Input::BeginFrame();
  RunTasks({Loads, Messages, Pointer});
  ComponentHooks::CallOnFirstFrame();
  ComponentHooks::CallUpdate();
  ResumeRoutines();
  RunTasks({Tweens, Clips, Particles});
  ComponentHooks::CallAfterUpdate();
  RunTasks({Layout, Meshes, Sound, Draw});
  ResumeEndOfFrameRoutines();
  DestroyPendingObjects();
  // Cleared before the build, so that a reload requested by buildScene itself takes place in the
  // next frame.
  if (std::exchange(isReloadDue, false)) {
    DestroyRoots(false);
    Guarded(buildScene);
  }
  ReclaimDestroyedObjects();
}

void FrameLoop::ReloadScene() { isReloadDue = true; }

void FrameLoop::Shutdown() {
  DestroyRoots(false);
  DestroyRoots(true);
  DestroyAllObjects();
  RunTasks({FramePhase::Shutdown});
  isReloadDue = false;
}

}  // namespace quarn
