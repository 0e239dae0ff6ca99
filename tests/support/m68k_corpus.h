// Reader for the public single-instruction 68000 corpus in
// ../shared/m68000-tests (NAME.json.bin files; format in its README).
//
//   file  : u32 magic 0x1A3F5D71, u32 test count, tests...
//   test  : u32 size, u32 magic 0xABC12367, name, initial state, final state,
//           transactions
//   name  : u32 size, u32 magic 0x89ABCDEF, u32 length, UTF-8 bytes
//   state : u32 size, u32 magic 0x01234567, 19 x u32 (D0-D7, A0-A6, USP, SSP,
//           SR, PC), 2 x u32 prefetch, u32 RAM word count, {u32 addr, u16 word}...
//           (the README calls the word big-endian; the files hold it
//           little-endian: the opcode e1d0 is stored as d0 e1)
//   trans : u32 size, u32 magic 0x456789AB, u32 cycles, u32 count,
//           {u8 kind, u32 cycles [, u32 fc, addr, data, uds, lds unless kind 0]}...
//
// PC is the next prefetch address: the instruction under test starts at PC - 4.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace corpus {

struct RamWord {
    uint32_t address;  // even
    uint16_t value;    // high byte at address, low byte at address + 1
};

struct CpuState {
    uint32_t d[8];
    uint32_t a[7];
    uint32_t usp, ssp;
    uint16_t sr;
    uint32_t pc;
    uint32_t prefetch[2];
    std::vector<RamWord> ram;

    uint32_t a7() const { return (sr & 0x2000) ? ssp : usp; }
};

struct Transaction {
    uint8_t kind;  // 0 idle, 1 write, 2 read, 3 TAS, 4/5 address error on read/write
    uint32_t cycles, fc, address, data, uds, lds;
};

struct Case {
    std::string name;  // "000 ADD.w 1, D4 5244": index, mnemonic, operands, opcode
    CpuState initial, final;
    std::vector<Transaction> transactions;

    bool has_address_error() const;
    uint16_t opcode() const;  // the first instruction word, from the initial RAM
};

// Directory of the corpus, found relative to the source tree, or "" when absent.
std::string corpus_dir();

// Reads a corpus file; on a malformed file returns false and sets *error.
bool load_file(const std::string& path, std::vector<Case>* cases, std::string* error);

}  // namespace corpus
