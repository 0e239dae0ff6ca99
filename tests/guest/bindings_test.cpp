// The system-call bindings of the main module, run on the binding bench:
// each routine differentially (its 68000 listing under the interpreter
// against its translation, straight and sliced) with answers from the seam,
// and against the real kernel with CD files of the bench disc and NVRAM
// files in the test's saves folder.
#include <string>
#include <vector>

#include "runtime/os9/paths.h"
#include "tests/guest/binding_bench.h"

namespace {

constexpr u16 E_BPNUM = 201, E_UNKSVC = 208, E_EOF = 211;

class Frame : public BindingBench {};

TEST_F(Frame, FailedStatusRequestKeepsTheBuffersHighWordInErrno) {
    answer(error(E_BPNUM));
    BenchResult r = call(0x11E75E, 40, 0x14A000);
    EXPECT_EQ(r.end, SENTINEL);
    EXPECT_EQ(D0, 0xFFFFFFFFu);
    EXPECT_EQ(guest_errno_value(), 0x001400C9u);
    ASSERT_EQ(traps().size(), 1u);
    EXPECT_EQ(traps()[0].code, 0x8D);
    EXPECT_EQ(traps()[0].regs.a[0], 0x14A000u);
}

}  // namespace
