#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/byte_array.h"
#include "src/net/wire.h"

namespace quarn {

/// A message: a growing buffer of little-endian fields, with one cursor for reading and writing.
///
/// A write adds its length to the size even when the cursor has been moved back. Reads are checked against
/// the buffer, not the size; the two are equal in a received packet. A call that fails changes nothing.
class Packet : public Shared {
 public:
  static constexpr int BufferSize = 4096;  ///< The first capacity.
  static constexpr int kHeaderSize = 8;    ///< The frame length, then the type.
  static constexpr size_t kMaxStringBytes = UINT16_MAX;

  /// Empty, without a header.
  Packet() : Packet(std::string(BufferSize, '\0'), 0) {}

  /// With the header reserved and the cursor behind it.
  explicit Packet(int packetType);

  Packet(Packet&&) = default;

  int Size() const { return size; }
  int Type() const { return type; }

  /// Whether writes take effect, which they always do.
  bool Storing() const { return true; }

  /// The type reaches the bytes only through `Finish`.
  void SetType(int newType) { type = newType; }

  /// The buffer itself, as long as the capacity. The packet moves on to a new one when it grows.
  std::shared_ptr<ByteArray> GetBytes() const { return data; }

  /// The first `Size()` bytes.
  std::string_view Contents() const { return {data->bytes.data(), static_cast<size_t>(size)}; }

  /// Replaces the contents with `packetSize` bytes of `buffer` from `start`, and moves the cursor to `start`.
  void Set(int packetSize, const ByteArray& buffer, int start);

  /// Writes the length into the header.
  void EncodeHeader() { WriteIntAt(size, 0); }

  /// Writes the length and the type into the header.
  void Finish();

  /// Gives the contents away as a frame, with the length over their first word, and leaves the packet empty.
  /// An empty packet gives nothing.
  std::string TakeFrame();

  bool Equals(const Packet& other) const { return Contents() == other.Contents(); }

  /// The low 15 bits of the sum of the bytes from `begin` up to, not including, `end`.
  int CalcSum(int begin, int end) const;

  void DumpTo(const std::string& to) const;

  /// As in "a,0,ff,".
  std::string ToString() const;

  /// The wire has the device's byte order, so these change nothing.
  static int HostToNetworkOrder(int value) { return value; }
  static int NetworkToHostOrder(int value) { return value; }

  char16_t ReadChar() { return ReadByte(); }
  uint8_t ReadByte() { return Read<uint8_t>(); }
  int16_t ReadShort() { return Read<int16_t>(); }
  uint16_t ReadUShort() { return Read<uint16_t>(); }
  int32_t ReadInt() { return Read<int32_t>(); }
  uint32_t ReadUInt() { return Read<uint32_t>(); }
  float ReadFloat() { return Read<float>(); }
  std::string ReadString() { return std::string(TakeCounted<uint16_t>()); }
  ByteArray ReadBytes(int len) { return ByteArray(std::string(Take(len))); }
  ByteArray ReadBlock() { return ByteArray(std::string(TakeCounted<int32_t>())); }

  /// Reads without moving the cursor.
  uint32_t GetUint(int at) const { return FromBytes<uint32_t>(Peek(at, sizeof(uint32_t)).data()); }

  void WriteChar(char16_t value) { WriteByte(static_cast<uint8_t>(value)); }
  void WriteByte(uint8_t value) { Put(BytesOf(value)); }
  void WriteShort(int16_t value) { Put(BytesOf(value)); }
  void WriteUShort(uint16_t value) { Put(BytesOf(value)); }
  void WriteInt(int32_t value) { Put(BytesOf(value)); }
  void WriteUInt(uint32_t value) { Put(BytesOf(value)); }
  void WriteFloat(float value) { Put(BytesOf(value)); }

  /// Behind a 16-bit count; a longer string is an error.
  void WriteString(std::string_view value);

  void WriteBytes(const ByteArray& buffer) { Put(buffer.bytes); }

  /// Behind a 32-bit count.
  void WriteBlock(const ByteArray& buffer) { PutBlock(buffer.bytes); }

  /// These overwrite bytes of the buffer, and leave the cursor and the size alone.
  void WriteByteAt(uint8_t value, int at) { Overwrite(at, BytesOf(value)); }
  void WriteIntAt(int32_t value, int at) { Overwrite(at, BytesOf(value)); }

 protected:
  Packet(std::string buffer, int size) : size(size), data(std::make_shared<ByteArray>(std::move(buffer))) {}

  int Cursor() const { return offset; }
  void MoveCursor(int to);

  void PutBlock(std::string_view bytes);

  /// The bytes behind a count, which point into the buffer.
  template <class Count>
  std::string_view TakeCounted() {
    const auto count = FromBytes<Count>(Peek(offset, sizeof(Count)).data());
    const std::string_view bytes = Peek(offset + sizeof(Count), count);
    offset += static_cast<int>(sizeof(Count) + bytes.size());
    return bytes;
  }

 private:
  template <class T>
  T Read() {
    return FromBytes<T>(Take(sizeof(T)).data());
  }

  void RequireRange(int64_t at, int64_t count) const;
  std::string_view Peek(int64_t at, int64_t count) const;
  std::string_view Take(int count);
  void MakeRoom(size_t count);
  void Put(std::string_view bytes);
  void Overwrite(int at, std::string_view bytes);

  int size;
  int type = 0;
  std::shared_ptr<ByteArray> data;
  int offset = 0;
};

}  // namespace quarn
