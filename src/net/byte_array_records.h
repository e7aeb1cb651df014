#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/byte_array.h"
#include "engine/reflect/held_bytes.h"

// Records in network byte order, for peers that do not speak in packets. Floats alone are little-endian.

namespace quarn {

/// Reading past the end is an error.
class ByteArrayReader : public Shared {
 public:
  int index = 0;  ///< Where the next read starts.

  void SetData(std::shared_ptr<ByteArray> bytes);

  uint8_t ReadByte();
  int16_t ReadShort();
  int32_t ReadInt();
  float ReadFloat();
  std::string ReadUTF();
  ByteArray ReadBytes(int num);

 private:
  std::string_view Take(int count);

  std::shared_ptr<ByteArray> data = std::make_shared<ByteArray>();
};

/// Counts its buffer as held, once that is on the heap.
class ByteArrayWriter : public Shared {
 public:
  void WriteByte(uint8_t value);
  void WriteShort(int16_t value);
  void WriteInt(int32_t value);
  void WriteFloat(float value);

  /// Behind a signed 16-bit count; a longer string is an error.
  void WriteUTF(std::string_view value);

  void WriteBytes(const ByteArray& value) { Append(value.bytes); }

  /// Puts the count of the bytes written so far in front of them.
  void WriteLength();

  ByteArray Finish() const { return ByteArray(data); }

 private:
  void Append(std::string_view bytes);

  std::string data;
  HeldBytes held;
};

}  // namespace quarn
