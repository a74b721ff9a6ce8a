#include "support/ArchiveWriter.h"

void PutUint32(std::string& bytes, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>(value >> (8 * i)));
}

uint32_t GetUint32(const std::string& bytes, size_t offset) {
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= uint32_t{static_cast<uint8_t>(bytes.at(offset + i))} << (8 * i);
    return value;
}

std::string ArchiveHeader(uint32_t count, uint8_t signatureByte) {
    std::string bytes(32, '\0');
    bytes[0] = static_cast<char>(signatureByte);
    PutUint32(bytes, count);
    return bytes;
}

std::string ArchiveRecordWithNameField(const std::string& nameField, const std::string& data, uint8_t flag) {
    std::string bytes = nameField.substr(0, 260);
    bytes.resize(260, '\0');
    PutUint32(bytes, static_cast<uint32_t>(data.size()));
    bytes += data;
    bytes.push_back(static_cast<char>(flag));
    return bytes;
}

std::string ArchiveRecord(const ArchiveMember& member) {
    return ArchiveRecordWithNameField(member.name, member.data, member.flag);
}

std::string ArchiveBytes(const std::vector<ArchiveMember>& members, uint8_t signatureByte, int64_t count) {
    std::string bytes =
        ArchiveHeader(count < 0 ? static_cast<uint32_t>(members.size()) : static_cast<uint32_t>(count), signatureByte);
    for (const ArchiveMember& member : members) bytes += ArchiveRecord(member);
    return bytes;
}
