// The three compact personality routines of the ARM exception-handling ABI,
// for the library's unwind tables on 32-bit ARM. Each .ARM.exidx entry the
// compiler writes names one of them by number, and the assembler marks that
// with a reference to the routine's symbol, which the link must resolve.
// Whoever walks our frames (Android's crash reporter, the process's own
// unwinder) interprets those numbered entries with routines of its own and
// never calls into the library for them; the library throws nothing and
// unwinds nothing itself. So the references are met here, hidden, by
// routines that only refuse: were one ever called, the frame would be
// reported as one that cannot be unwound, rather than unwound wrongly.
namespace {
constexpr int kUnwindFailure = 9; // _URC_FAILURE
} // namespace

extern "C" {
int __aeabi_unwind_cpp_pr0(int, void *, void *) { return kUnwindFailure; }
int __aeabi_unwind_cpp_pr1(int, void *, void *) { return kUnwindFailure; }
int __aeabi_unwind_cpp_pr2(int, void *, void *) { return kUnwindFailure; }
}
