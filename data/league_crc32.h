// CRC-32 as zip, PNG and Ethernet have it (the reflected polynomial 0xEDB88320, starting from and
// finished with all ones), so that a sysop can check a league file with any common tool: the CRC
// of "123456789" is CBF43926.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

uint32_t leagueCrc32(std::string_view bytes);
// Carries on a CRC over more bytes: leagueCrc32(a + b) == leagueCrc32More(leagueCrc32(a), b).
uint32_t leagueCrc32More(uint32_t crc, std::string_view bytes);

// Eight upper-case hexadecimal digits, as the files write it.
std::string crc32Text(uint32_t crc);
// False unless `text` is exactly eight hexadecimal digits (either case).
bool readCrc32Text(std::string_view text, uint32_t& crc);
