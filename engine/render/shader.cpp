#include "engine/render/shader.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>
#include <set>

#include "engine/base/embedded_files.h"
#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/scene/frame_loop.h"

namespace quarn {
namespace {

/// The names that `Shader::Find` has reported, each once in a run of the engine.
std::set<std::string, std::less<>> missing;

const FrameTask kForgetMissing(FramePhase::Shutdown, [] { missing.clear(); });

std::string_view IncludedFile(std::string_view fileName) {
  const auto text = EmbeddedFile(fmt::format("shaders/include/{}", fileName));
  if (!text) throw Error("a shader includes the missing file \"{}\"", fileName);
  return *text;
}

std::vector<std::string_view> WordsOf(std::string_view line) {
  std::vector<std::string_view> words = Split(line.substr(0, line.find("//")), ' ');
  std::erase(words, "");
  return words;
}

/// `names` are in the order of the enumeration's values.
template <class Enum>
Enum Choose(std::string_view word, std::initializer_list<std::string_view> names) {
  // The position in the list becomes the value: "test" in {"off", "test", "write"} is at 1, which
  // is `Depth::Test`. For a `bool`, "off" at 0 is false and "on" at 1 is true.
  const auto* found = std::ranges::find(names, word);
  if (found == names.end()) throw Error("a shader's pragma has the unknown word \"{}\"", word);
  return static_cast<Enum>(found - names.begin());
}

RenderState::Factor ReadFactor(std::string_view word) {
  if (word.starts_with('_')) return {BlendFactor::One, PropertyId(word)};
  return {Choose<BlendFactor>(
      word, {"Zero", "One", "DstColor", "SrcColor", "OneMinusDstColor", "SrcAlpha", "OneMinusSrcColor",
             "DstAlpha", "OneMinusDstAlpha", "SrcAlphaSaturate", "OneMinusSrcAlpha"})};
}

/// Missing parts are 0.
Vector4 ReadVector(std::span<const std::string_view> words) {
  std::array<float, 4> parts{};
  for (size_t i = 0; i < words.size(); ++i) parts.at(i) = ParseNumber<float>(words[i]).value();
  return {parts[0], parts[1], parts[2], parts[3]};
}

/// Whether `word` stands in a conditional directive of `source`.
bool IsSwitchedBy(std::string_view source, std::string_view word) {
  // The parameter is unsigned because `std::isalnum` is undefined for negative values, which a
  // plain `char` may have outside ASCII.
  const auto isNamePart = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
  if (word.empty() || !std::ranges::all_of(word, isNamePart)) return false;
  for (const std::string_view opening : {"#ifdef ", "#ifndef ", "defined(", "defined "}) {
    const std::string test = std::string(opening).append(word);
    // A hit inside a longer name does not count, so the search goes on: "FOG" is found in "#ifdef
    // FOG_FAR", but the '_' after it rules that place out.
    for (size_t at = source.find(test); at != source.npos; at = source.find(test, at + 1)) {
      // The source ends with a line break, so a character always follows.
      if (!isNamePart(source[at + test.size()])) return true;
    }
  }
  return false;
}

}  // namespace

const Shader* Shader::Find(std::string_view name) {
  if (missing.contains(name)) return nullptr;
  const Shader* shader = nullptr;
  Guarded([&] { shader = &Named(name); });
  if (!shader) missing.emplace(name);
  return shader;
}

const Shader& Shader::Named(std::string_view name) {
  static std::map<std::string, Shader, std::less<>> shaders;
  if (const auto known = shaders.find(name); known != shaders.end()) return known->second;
  const auto text = EmbeddedFile(fmt::format("shaders/{}.glsl", name));
  if (!text) throw Error("there is no shader \"{}\"", name);
  // Map nodes stay where they are when others are added, so the references handed out remain
  // valid. If the constructor throws, nothing is inserted.
  return shaders.try_emplace(std::string(name), std::string(name), *text).first->second;
}

Shader::Shader(std::string name, std::string_view text) : name(std::move(name)) {
  Append(IncludedFile("prelude.glsl"));
  Append(text);
}

// The text of the `#define` lines is itself the key, which is why the order of the keywords
// matters. Sets that differ only in keywords the source does not test share one number.
int Shader::VariantFor(std::span<const std::string> keywords) const {
  std::string defines;
  for (const std::string& keyword : keywords) {
    if (IsSwitchedBy(source, keyword)) defines += fmt::format("#define {} 1\n", keyword);
  }
  auto variant = std::ranges::find(variants, defines);
  // New variants go at the end, so numbers given out earlier keep their meaning. `insert` returns
  // a fresh iterator, since growing the vector invalidates the old one.
  if (variant == variants.end()) variant = variants.insert(variant, std::move(defines));
  return static_cast<int>(variant - variants.begin());
}

void Shader::Append(std::string_view text) {
  for (const std::string_view line : Split(text, '\n')) {
    const std::vector<std::string_view> words = WordsOf(line);
    if (words.size() == 2 && words[0] == "#include") {
      // Cuts off the first and last character, the quotes: "fog.glsl" in quotes becomes the bare
      // name.
      Append(IncludedFile(words[1].substr(1, words[1].size() - 2)));
    } else if (words.size() > 2 && words[0] == "#pragma") {
      ReadPragma(std::span(words).subspan(1));
    } else {
      source.append(line).push_back('\n');
    }
  }
}

void Shader::ReadPragma(std::span<const std::string_view> words) {
  const std::string_view pragma = words[0];
  if (pragma == "blend") {
    state.source = ReadFactor(words[1]);
    state.destination = ReadFactor(At(words, 2));
  } else if (pragma == "depth") {
    state.depth = Choose<RenderState::Depth>(words[1], {"off", "test", "write"});
  } else if (pragma == "cull") {
    state.cull = Choose<RenderState::Cull>(words[1], {"off", "back", "front"});
  } else if (pragma == "color") {
    state.writesColor = Choose<bool>(words[1], {"off", "on"});
  } else if (pragma == "queue") {
    queue = ParseNumber<int>(words[1]).value();
  } else if (pragma == "default") {
    defaults.SetVector(words[1], ReadVector(words.subspan(2)));
  } else {
    throw Error("the shader \"{}\" has the unknown pragma \"{}\"", name, pragma);
  }
}

}  // namespace quarn
