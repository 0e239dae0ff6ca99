/*
 * Adds to the toolkit fixture a probe routine that runs as translated code, and a syscall hook
 * placed in front of the hook the base fixture installed. The hook writes what it sees from
 * F$Send, F$Icpt, I$Seek, SS_Play, SS_Abort and F$SRtMem into fixed model slots of guest memory.
 * It hands out F$SRqCMem blocks by advancing a pointer kept at FIXTURE_HEAP. The static readers
 * turn those slots, or the private heap's headers, back into host vectors for assertions. SetUp
 * must call the base SetUp first, so that the hook it captures is the model's.
 */
#include "tests/toolkit/signal_play_fixture.h"

namespace {

u32 probe(u32 entry) {
    if (entry != PROBE) cpu_bad_entry(entry, PROBE);
    g_cpu.time += 9;
    const u32 n = mem_read32(MODEL_PROBES);
    // Call n is stored at MODEL_PROBES + 4 + 12n, so call 2 fills +28, +32 and +36. Only four
    // calls are stored, but the count goes on rising past four.
    if (n < 4) {
        mem_write32(MODEL_PROBES + 4 + 12 * n, D0);
        mem_write32(MODEL_PROBES + 8 + 12 * n, D1);
        mem_write32(MODEL_PROBES + 12 + 12 * n, mem_read32(A6 + DATA_SIGNAL_IN_HANDLER));
    }
    mem_write32(MODEL_PROBES, n + 1);
    guest_set_errno(PROBE_ERRNO);
    // D0 and D1 are overwritten after they are recorded, so a test can tell whether the caller
    // restores them.
    D0 = 0x55;
    D1 = 0x66;
    // Pops the long at the stack's top and returns it, as an RTS would.
    return pop32();
}
const u32 PROBE_ENTRIES[] = {PROBE};

void count(u32 at) { mem_write32(at, mem_read32(at) + 1); }

}  // namespace

std::vector<TranslatedFunction> SignalPlayFixture::extra_functions() const {
    // Registers the probe with its single entry, so a call to PROBE runs the host routine above.
    return {TranslatedFunction{PROBE, "probe", probe, PROBE_ENTRIES, 1}};
}

void SignalPlayFixture::SetUp() {
    ToolkitFixture::SetUp();
    // The calls the toolkit's model does not answer, in front of it.
    g_fake_kernel.on_syscall = [model = g_fake_kernel.on_syscall](u16 code, u32 ret) -> u32 {
        // Carry is cleared first, so every case reports success. Only F$SRqCMem sets carry again,
        // when it refuses.
        g_cpu.c = 0;
        switch (code) {
        case 0x08:  // F$Send
            mem_write32(MODEL_SENT, D0);
            mem_write32(MODEL_SENT + 4, D1);
            return ret;
        case 0x09:  // F$Icpt
            mem_write32(MODEL_ICPT, A0);
            return ret;
        case 0x29: {  // F$SRtMem (D0 = size, A2 = block)
            const u32 n = mem_read32(MODEL_RELEASES);
            // Up to five 8-byte {size, address} records are stored, and the count keeps every
            // release.
            if (n < 5) {
                mem_write32(MODEL_RELEASES + 4 + 8 * n, D0);
                mem_write32(MODEL_RELEASES + 8 + 8 * n, A2);
            }
            mem_write32(MODEL_RELEASES, n + 1);
            return ret;
        }
        case 0x5C: {  // F$SRqCMem: from the system memory, even sizes
            // The size is rounded up to even: D0 = 57 gives 58, and D0 = 58 stays 58. The request
            // fails when the FAIL_MEMORY bit is set, when no pointer was set (0), or when the
            // block would pass FIXTURE_HEAP_END. A failure sets carry and error 207 in D1's low
            // word, keeping its high word.
            const u32 next = mem_read32(FIXTURE_HEAP), size = (D0 + 1) & ~1u;
            if ((mem_read32(MODEL_FAILS) & FAIL_MEMORY) || next == 0 || next + size > FIXTURE_HEAP_END) {
                g_cpu.c = 1;
                D1 = (D1 & 0xFFFF0000) | 207;
            } else {
                // Blocks are never reused, so successive requests lie back to back.
                mem_write32(FIXTURE_HEAP, next + size);
                A2 = next;
            }
            return ret;
        }
        case 0x88:  // I$Seek
            mem_write32(MODEL_SEEK, D1);
            count(MODEL_SEEKS);
            return ret;
        case 0x8E:  // I$SetStt
            // Any set-status code other than these two fails the test, and the call still returns
            // as a success.
            if ((D1 & 0xFFFF) == 0x2D) {  // SS_Play: status and submode cleared
                mem_write32(MODEL_PLAY_BLOCK, A0);
                mem_write16(A0, 0);
                count(MODEL_PLAYS);
            } else if ((D1 & 0xFFFF) == 0x31) {
                count(MODEL_ABORTS);
            } else {
                ADD_FAILURE() << std::hex << "I$SetStt " << (D1 & 0xFFFF);
            }
            return ret;
        case 0x8F:  // I$Close
            return ret;
        default:
            return model(code, ret);
        }
    };
}

std::vector<SignalPlayFixture::Probe> SignalPlayFixture::probes() {
    std::vector<Probe> out;
    // Stops at the smaller of the call count and four, the number of stored records.
    for (u32 i = 0; i < mem_read32(MODEL_PROBES) && i < 4; i++)
        out.push_back({mem_read32(MODEL_PROBES + 4 + 12 * i), mem_read32(MODEL_PROBES + 8 + 12 * i),
                       mem_read32(MODEL_PROBES + 12 + 12 * i)});
    return out;
}

std::vector<std::pair<u32, u32>> SignalPlayFixture::releases() {
    std::vector<std::pair<u32, u32>> out;
    for (u32 i = 0; i < mem_read32(MODEL_RELEASES) && i < 5; i++)
        out.emplace_back(mem_read32(MODEL_RELEASES + 4 + 8 * i), mem_read32(MODEL_RELEASES + 8 + 8 * i));
    return out;
}

std::vector<SignalPlayFixture::HeapBlock> SignalPlayFixture::heap_blocks() {
    std::vector<HeapBlock> out;
    const u32 base = mem_read32(DATA_A6 + DATA_PRIVATE_HEAP_BASE);
    const u32 end = base + mem_read32(DATA_A6 + DATA_PRIVATE_HEAP_SIZE);
    // Each header holds the block's size in its low 31 bits and the in-use flag in bit 31; the
    // size is the step to the next header. For example, 0x80000020 is a used block of 32 bytes,
    // and the next header is 32 bytes on. The walk stops at a zero size, which would otherwise
    // never advance, and at 64 blocks.
    for (u32 at = base; at < end && out.size() < 64;) {
        const u32 header = mem_read32(at);
        out.push_back({header & 0x7FFFFFFF, (header >> 31) != 0});
        if ((header & 0x7FFFFFFF) == 0) break;
        at += header & 0x7FFFFFFF;
    }
    return out;
}
