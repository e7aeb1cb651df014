#include "src/net/byte_array_records.h"

#include <arpa/inet.h>

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "src/net/wire.h"

namespace quarn {

QUARN_DESCRIBE(ByteArrayReader) {
  type.Constructor<>();
  type.Field("index", &ByteArrayReader::index, Scripts);
  type.Method("SetData", &ByteArrayReader::SetData);
  type.Method("ReadByte", &ByteArrayReader::ReadByte);
  type.Method("ReadShort", &ByteArrayReader::ReadShort);
  type.Method("ReadInt", &ByteArrayReader::ReadInt);
  type.Method("ReadFloat", &ByteArrayReader::ReadFloat);
  type.Method("ReadUTF", &ByteArrayReader::ReadUTF);
  type.Method("ReadBytes", &ByteArrayReader::ReadBytes);
}

QUARN_DESCRIBE(ByteArrayWriter) {
  type.Constructor<>();
  type.Method("WriteByte", &ByteArrayWriter::WriteByte);
  type.Method("WriteShort", &ByteArrayWriter::WriteShort);
  type.Method("WriteInt", &ByteArrayWriter::WriteInt);
  type.Method("WriteFloat", &ByteArrayWriter::WriteFloat);
  type.Method("WriteUTF", &ByteArrayWriter::WriteUTF);
  type.Method("WriteBytes", &ByteArrayWriter::WriteBytes);
  type.Method("WriteLength", &ByteArrayWriter::WriteLength);
  type.Method("Finish", &ByteArrayWriter::Finish);
}

void ByteArrayReader::SetData(std::shared_ptr<ByteArray> bytes) {
  data = std::move(bytes);
  index = 0;
}

uint8_t ByteArrayReader::ReadByte() { return Take(1).front(); }

int16_t ByteArrayReader::ReadShort() {
  return static_cast<int16_t>(ntohs(FromBytes<uint16_t>(Take(sizeof(int16_t)).data())));
}

int32_t ByteArrayReader::ReadInt() {
  return static_cast<int32_t>(ntohl(FromBytes<uint32_t>(Take(sizeof(int32_t)).data())));
}

float ByteArrayReader::ReadFloat() { return FromBytes<float>(Take(sizeof(float)).data()); }

std::string ByteArrayReader::ReadUTF() { return std::string(Take(ReadShort())); }

ByteArray ByteArrayReader::ReadBytes(int num) { return ByteArray(std::string(Take(num))); }

std::string_view ByteArrayReader::Take(int count) {
  const std::string_view all = data->bytes;
  if (index < 0 || count < 0 || int64_t{index} + count > std::ssize(all)) {
    throw Error("{} bytes at {} lie outside an array of {}", count, index, all.size());
  }
  return all.substr(std::exchange(index, index + count), count);
}

void ByteArrayWriter::WriteByte(uint8_t value) { Append(BytesOf(value)); }

void ByteArrayWriter::WriteShort(int16_t value) { Append(BytesOf(htons(value))); }

void ByteArrayWriter::WriteInt(int32_t value) { Append(BytesOf(htonl(value))); }

void ByteArrayWriter::WriteFloat(float value) { Append(BytesOf(value)); }

void ByteArrayWriter::WriteUTF(std::string_view value) {
  if (value.size() > INT16_MAX) {
    throw Error("a string of {} bytes is longer than the {} that fit", value.size(), INT16_MAX);
  }
  WriteShort(static_cast<int16_t>(value.size()));
  Append(value);
}

void ByteArrayWriter::WriteLength() {
  data.insert(0, BytesOf(htonl(data.size())));
  held.Set(HeldBytes::OnHeap(data));
}

void ByteArrayWriter::Append(std::string_view bytes) {
  data += bytes;
  held.Set(HeldBytes::OnHeap(data));
}

}  // namespace quarn
