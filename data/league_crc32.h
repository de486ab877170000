// CRC-32 as zip, PNG and Ethernet have it (the reflected polynomial 0xEDB88320, starting from and
// finished with all ones), so that a sysop can check a league file with any common tool: the CRC
// of "123456789" is CBF43926.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

uint32_t leagueCrc32(std::string_view bytes);
// Carries on a CRC over more bytes: leagueCrc32(a + b) == leagueCrc32More(leagueCrc32(a), b).
// Long runs are folded by the processor's carry-less multiplication where it has it (x86's
// PCLMULQDQ); the tables take the rest, and everything on other processors.
uint32_t leagueCrc32More(uint32_t crc, std::string_view bytes);
// The same by the tables alone, for the tests that hold the two ways against each other.
uint32_t leagueCrc32ByTables(uint32_t crc, std::string_view bytes);

// Eight upper-case hexadecimal digits, as the files write it.
std::string crc32Text(uint32_t crc);
// False unless `text` is exactly eight hexadecimal digits (either case).
bool readCrc32Text(std::string_view text, uint32_t& crc);
