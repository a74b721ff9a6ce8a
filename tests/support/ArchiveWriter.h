#pragma once

#include <cstdint>
#include <string>
#include <vector>

// data.dat images for tests, intact or damaged on purpose.
struct ArchiveMember {
    std::string name;
    std::string data;
    uint8_t flag = 0;
};

// A complete archive of the members, in order. signatureByte is the first
// byte of the signature (0 in every valid archive); count overrides the
// member count written in the header when it is not -1.
std::string ArchiveBytes(const std::vector<ArchiveMember>& members, uint8_t signatureByte = 0,
                         int64_t count = -1);
// One member record; nameField, when given, is written as the 260-byte name
// field as it stands (padded with NUL or cut), so a name without NUL can be made.
std::string ArchiveRecord(const ArchiveMember& member);
std::string ArchiveRecordWithNameField(const std::string& nameField, const std::string& data, uint8_t flag = 0);
std::string ArchiveHeader(uint32_t count, uint8_t signatureByte = 0);

void PutUint32(std::string& bytes, uint32_t value);
uint32_t GetUint32(const std::string& bytes, size_t offset);
