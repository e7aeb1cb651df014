/*
 * Keeps a message in a shared byte buffer, with one cursor and a separate count of the bytes that
 * belong to it. Typed writes go through Put, where MakeRoom enlarges the buffer and Overwrite
 * copies the bytes in; reads go through Peek, which checks the range and returns a view into the
 * buffer. Growth replaces the buffer instead of resizing it, so a view taken before a write may
 * point into one that the packet has let go. To send, Finish fills in the header and TakeFrame
 * then hands the bytes over.
 */
#include "src/net/packet.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

/// Doubling from below this keeps every position within an int.
constexpr size_t kMaxPacketBytes = size_t{1} << 30;

// The arguments are 64 bits wide, so the sum of two ints cannot overflow. An empty range at the
// very end counts as held: 0 bytes at 4096 fit an array of 4096, 1 byte does not.
bool HoldsRange(std::string_view bytes, int64_t at, int64_t count) {
  return at >= 0 && count >= 0 && at + count <= std::ssize(bytes);
}

}  // namespace

QUARN_DESCRIBE(Packet) {
  type.Constructor<>();
  type.Constructor<int>();
  type.StaticField("BufferSize", &Packet::BufferSize, ScriptsRead);
  type.Property("Size", &Packet::Size);
  type.Property("Type", &Packet::Type);
  type.Property("Storing", &Packet::Storing);
  type.Method("SetType", &Packet::SetType);
  type.Method("GetBytes", &Packet::GetBytes);
  type.Method("Set", &Packet::Set);
  type.Method("EncodeHeader", &Packet::EncodeHeader);
  type.Method("Finish", &Packet::Finish);
  type.Method("CalcSum", &Packet::CalcSum);
  type.Method("DumpTo", &Packet::DumpTo);
  type.StaticMethod("HostToNetworkOrder", &Packet::HostToNetworkOrder);
  type.StaticMethod("NetworkToHostOrder", &Packet::NetworkToHostOrder);

  type.Method("ReadChar", &Packet::ReadChar);
  type.Method("ReadByte", &Packet::ReadByte);
  type.Method("ReadShort", &Packet::ReadShort);
  type.Method("ReadUShort", &Packet::ReadUShort);
  type.Method("ReadInt", &Packet::ReadInt);
  type.Method("ReadUInt", &Packet::ReadUInt);
  type.Method("ReadFloat", &Packet::ReadFloat);
  type.Method("ReadString", &Packet::ReadString);
  type.Method("ReadBytes", &Packet::ReadBytes);
  type.Method("ReadBlock", &Packet::ReadBlock);
  type.Method("GetUint", &Packet::GetUint);

  type.Method("WriteChar", &Packet::WriteChar);
  type.Method("WriteByte", &Packet::WriteByte);
  type.Method("WriteShort", &Packet::WriteShort);
  type.Method("WriteUShort", &Packet::WriteUShort);
  type.Method("WriteInt", &Packet::WriteInt);
  type.Method("WriteUInt", &Packet::WriteUInt);
  type.Method("WriteFloat", &Packet::WriteFloat);
  type.Method("WriteString", &Packet::WriteString);
  type.Method("WriteBytes", &Packet::WriteBytes);
  type.Method("WriteBlock", &Packet::WriteBlock);
  type.Method("WriteByteAt", &Packet::WriteByteAt);
  type.Method("WriteIntAt", &Packet::WriteIntAt);
}

Packet::Packet(int packetType) : Packet() {
  type = packetType;
  size = offset = kHeaderSize;
}

void Packet::Set(int packetSize, const ByteArray& buffer, int start) {
  // Checked before anything is assigned, so a bad range leaves the packet as it was.
  if (!HoldsRange(buffer.bytes, start, packetSize)) {
    throw Error("{} bytes at {} lie outside an array of {}", packetSize, start, buffer.bytes.size());
  }
  data = std::make_shared<ByteArray>(buffer.bytes.substr(start, packetSize));
  size = packetSize;
  offset = start;
}

void Packet::Finish() {
  const int32_t header[] = {size, type};
  Overwrite(0, BytesOf(header));
}

std::string Packet::TakeFrame() {
  if (size == 0) return {};
  // The length is written over the first word of the contents, so that word has to exist.
  if (size < kLengthWordSize) throw Error("a packet of {} bytes has no room for its length", size);
  EncodeHeader();
  // Copied, because a script may still hold the buffer.
  std::string frame(Contents());
  data = std::make_shared<ByteArray>();
  size = offset = 0;
  return frame;
}

int Packet::CalcSum(int begin, int end) const {
  constexpr int kSumMask = 0x7FFF;
  // Comes before the range check, so an empty or reversed range gives 0 wherever it lies.
  if (end <= begin) return 0;
  RequireRange(begin, int64_t{end} - begin);
  int sum = 0;
  // Masking at each step gives the same result as masking once at the end, and keeps the sum
  // small. 129 bytes of 0xFF add up to 32895, which leaves 127.
  for (const uint8_t byte : Peek(begin, end - begin)) sum = (sum + byte) & kSumMask;
  return sum;
}

void Packet::DumpTo(const std::string& to) const { WriteFile(to, Contents()); }

std::string Packet::ToString() const {
  std::string text;
  for (const uint8_t byte : Contents()) text += fmt::format("{:x},", byte);
  return text;
}

void Packet::WriteString(std::string_view value) {
  if (value.size() > kMaxStringBytes) {
    throw Error("a string of {} bytes is longer than the {} that fit", value.size(), kMaxStringBytes);
  }
  // Room for the count and the text is made together. If the packet cannot grow, it fails here,
  // before a count without its text has been written.
  MakeRoom(sizeof(uint16_t) + value.size());
  WriteUShort(static_cast<uint16_t>(value.size()));
  Put(value);
}

void Packet::MoveCursor(int to) {
  // A range of no bytes lets the cursor stand right behind the last byte of the buffer, and also
  // beyond the size.
  RequireRange(to, 0);
  offset = to;
}

void Packet::PutBlock(std::string_view bytes) {
  MakeRoom(sizeof(int32_t) + bytes.size());
  WriteInt(static_cast<int32_t>(bytes.size()));
  Put(bytes);
}

void Packet::RequireRange(int64_t at, int64_t count) const {
  if (!HoldsRange(data->bytes, at, count)) {
    throw Error("{} bytes at {} lie outside a buffer of {}", count, at, data->bytes.size());
  }
}

std::string_view Packet::Peek(int64_t at, int64_t count) const {
  if (!HoldsRange(data->bytes, at, count)) throw Error("read packet length error");
  return std::string_view(data->bytes).substr(at, count);
}

std::string_view Packet::Take(int count) {
  // Peek throws before the cursor moves, so a failed read can be repeated from the same place.
  const std::string_view bytes = Peek(offset, count);
  offset += count;
  return bytes;
}

void Packet::MakeRoom(size_t count) {
  // Put advances both the size and the cursor by the count, and they can differ after MoveCursor,
  // so the larger one decides.
  const size_t end = std::max(size, offset) + count;
  // At least one byte stays spare. With 4090 bytes used of 4096, a write of 6 ends at 4096 and
  // already doubles the buffer to 8192.
  if (end < data->bytes.size()) return;
  if (end >= kMaxPacketBytes) throw Error("a packet cannot grow to {} bytes", end);

  // TakeFrame leaves an empty buffer, and doubling zero would never end.
  size_t capacity = data->bytes.empty() ? BufferSize : data->bytes.size();
  while (capacity <= end) capacity *= 2;
  std::string grown(capacity, '\0');
  std::ranges::copy(data->bytes, grown.begin());
  data = std::make_shared<ByteArray>(std::move(grown));
}

void Packet::Put(std::string_view bytes) {
  MakeRoom(bytes.size());
  Overwrite(offset, bytes);
  offset += static_cast<int>(bytes.size());
  size += static_cast<int>(bytes.size());
}

// Never grows the buffer: a range that reaches past its end is an error.
void Packet::Overwrite(int at, std::string_view bytes) {
  RequireRange(at, std::ssize(bytes));
  bytes.copy(data->bytes.data() + at, bytes.size());
}

}  // namespace quarn
