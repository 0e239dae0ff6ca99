/*
 * Builds the guest test bench for the toolkit. SetUp installs the translation plus a recorder
 * routine, routes the fake kernel's system calls to model_syscall and clears the model before
 * seeding the queue's capacity, ring and event. model_syscall reads and writes only guest memory,
 * and its failures are chosen by the FAIL_* bits stored at MODEL_FAILS. set_queue writes a ring
 * and its indices; waiting, pending and recorded read guest memory back for the tests.
 */
#include "tests/toolkit/toolkit_fixture.h"

namespace {

u32 recorder(u32 entry) {
    // Any entry address other than RECORDER is reported to the CPU as bad.
    if (entry != RECORDER) cpu_bad_entry(entry, RECORDER);
    g_cpu.time += 6;
    // The count sits at +0 and pair n at +4+8n, so with n = 2, D0 goes to +20 and D1 to +24; the
    // count is raised only after both are stored.
    const u32 n = mem_read32(RECORDER_LOG);
    mem_write32(RECORDER_LOG + 4 + 8 * n, D0);
    mem_write32(RECORDER_LOG + 8 + 8 * n, D1);
    mem_write32(RECORDER_LOG, n + 1);
    D0 = RECORDER_RESULT;
    // Returns the address popped from the guest stack, the caller's return address.
    return pop32();
}
const u32 RECORDER_ENTRIES[] = {RECORDER};

void fail(u16 error) {
    // Carry set is the failure signal; D1 carries the error code.
    g_cpu.c = 1;
    D1 = error;
}

// The fake kernel's answers to the calls of the C library and the bindings.
u32 model_syscall(u16 code, u32 ret) {
    // Carry cleared first, so a call that succeeds needs no step of its own to clear it.
    g_cpu.c = 0;
    const u32 fails = mem_read32(MODEL_FAILS);
    switch (code) {
    case 0x0C:  // F$ID
        D0 = mem_read32(MODEL_PID);
        break;
    case 0x27:  // F$SetSys: the C library's heap reads 0x7C (0 leaves its granule)
        if (D0 != 0x7C || !(D1 & 0x80000000)) ADD_FAILURE() << std::hex << "F$SetSys " << D0 << " " << D1;
        D2 = 0;
        break;
    case 0x28: {  // F$SRqMem: whole 16-byte units of system memory
        // Sizes round up to 16: a request of 17 takes 32; a zero next-free long
        // (system_memory_reset(true)) refuses every request.
        const u32 next = mem_read32(FIXTURE_HEAP), size = (D0 + 15) & ~15u;
        if (next == 0 || next + size > FIXTURE_HEAP_END) {
            fail(207);
        } else {
            mem_write32(FIXTURE_HEAP, next + size);
            A2 = next;
            D0 = size;
        }
        break;
    }
    case 0x21:  // F$TLink
        if (fails & FAIL_TLINK) fail(221);
        else A1 = 0x4000;
        break;
    case 0x29:  // F$SRtMem
        break;
    case 0x57:  // F$SigMask
        // The mask level is a running sum of D1.
        mem_write32(MODEL_MASK, mem_read32(MODEL_MASK) + D1);
        break;
    case 0x5C:  // F$SRqCMem
        if (fails & FAIL_MEMORY) {
            fail(207);
        } else {
            A2 = MODEL_BLOCK;
        }
        break;
    case 0x53:  // F$Event
        // Only the low 15 bits of D1 choose the function.
        switch (D1 & 0x7FFF) {
        case 0:  // Ev$Link
            if (fails & FAIL_LINK) fail(167);
            else D0 = MODEL_EVENT_ID;
            break;
        case 2:  // Ev$Creat
            if (fails & FAIL_CREAT) {
                fail(218);
            } else {
                mem_write32(MODEL_VALUE, D0);
                D0 = MODEL_EVENT_ID;
            }
            break;
        case 6:  // Ev$Read
            D1 = mem_read32(MODEL_VALUE);
            break;
        case 8:  // Ev$Signl
            mem_write32(MODEL_VALUE, mem_read32(MODEL_VALUE) + 1);
            mem_write32(MODEL_SIGNALS, mem_read32(MODEL_SIGNALS) + 1);
            break;
        case 10:  // Ev$Set
            if (fails & FAIL_SET) {
                fail(167);
                break;
            }
            // Answers the old value in D1, then stores D2 as the new one.
            D1 = mem_read32(MODEL_VALUE);
            mem_write32(MODEL_VALUE, D2);
            mem_write32(MODEL_SETS, mem_read32(MODEL_SETS) + 1);
            break;
        default:
            ADD_FAILURE() << "F$Event function " << (D1 & 0x7FFF);
        }
        break;
    default:
        ADD_FAILURE() << std::hex << "system call " << code;
    }
    return ret;
}

}  // namespace

void ToolkitFixture::SetUp() {
    GuestFixture::SetUp();
    std::vector<TranslatedFunction> extra = extra_functions();
    extra.push_back(TranslatedFunction{RECORDER, "recorder", recorder, RECORDER_ENTRIES, 1});
    const std::vector<TranslatedFunction> functions = translation_with_doubles(extra);
    ASSERT_TRUE(cpu_install_translations(functions.data(), functions.size()));
    g_fake_kernel.on_syscall = model_syscall;
    // Zeroes 0x200 bytes from MODEL, the recorder log at RECORDER_LOG among them.
    for (u32 at = MODEL; at < MODEL + 0x200; at += 4) mem_write32(at, 0);
    set_model(MODEL_PID, 1);
    system_memory_reset();
    watch(FIXTURE_HEAP, MODEL + 0x200);

    // Capacity 4, ring at RING, the event's id and name prefix.
    mem_write16(QUEUE + QUEUE_CAPACITY, CAPACITY);
    mem_write32(QUEUE + QUEUE_RING, RING);
    mem_write32(DATA_A6 + DATA_QUEUE_EVENT_ID, MODEL_EVENT_ID);
    put_text(DATA_A6 + DATA_QUEUE_EVENT_NAME, "QEV_");
}

void ToolkitFixture::set_queue(s32 read, const std::vector<Message>& messages) {
    // Every slot is filled with 0xEE bytes first, so slots left unwritten stand out.
    for (u32 i = 0; i < CAPACITY * MESSAGE_SIZE; i += 4) mem_write32(RING + i, 0xEEEEEEEE);
    for (size_t i = 0; i < messages.size(); i++) {
        // Slots wrap modulo CAPACITY: read 3 puts the third message (i = 2) in slot 1.
        const u32 at = RING + static_cast<u32>((read + static_cast<s32>(i)) % CAPACITY) * MESSAGE_SIZE;
        mem_write32(at + MESSAGE_CODE, messages[i].code);
        mem_write32(at + MESSAGE_ROUTINE, messages[i].routine);
        mem_write32(at + MESSAGE_DATA, messages[i].data);
    }
    mem_write32(QUEUE + QUEUE_READ, static_cast<u32>(read));
    mem_write32(QUEUE + QUEUE_COUNT, static_cast<u32>(messages.size()));
    // The write index follows the last message: read 3 with 2 messages gives 1.
    mem_write32(QUEUE + QUEUE_WRITE, static_cast<u32>((read + static_cast<s32>(messages.size())) % CAPACITY));
    // The event's value is kept equal to the number of waiting messages.
    set_model(MODEL_VALUE, static_cast<u32>(messages.size()));
}

std::vector<Message> ToolkitFixture::waiting() const {
    std::vector<Message> out;
    const s32 read = queue32(QUEUE_READ), count = queue32(QUEUE_COUNT);
    // Stops at CAPACITY even when the count field holds more.
    for (s32 i = 0; i < count && i < CAPACITY; i++) {
        const u32 at = RING + static_cast<u32>((read + i) % CAPACITY) * MESSAGE_SIZE;
        out.push_back({mem_read32(at + MESSAGE_CODE), mem_read32(at + MESSAGE_ROUTINE), mem_read32(at + MESSAGE_DATA)});
    }
    return out;
}

Message ToolkitFixture::pending() const {
    const u32 at = DATA_A6 + DATA_QUEUE_PENDING;
    return {mem_read32(at + MESSAGE_CODE), mem_read32(at + MESSAGE_ROUTINE), mem_read32(at + MESSAGE_DATA)};
}

std::vector<std::pair<u32, u32>> ToolkitFixture::recorded() const {
    std::vector<std::pair<u32, u32>> out;
    // At most 16 pairs are returned, whatever the count says.
    for (u32 i = 0; i < mem_read32(RECORDER_LOG) && i < 16; i++)
        out.emplace_back(mem_read32(RECORDER_LOG + 4 + 8 * i), mem_read32(RECORDER_LOG + 8 + 8 * i));
    return out;
}
