// The test build of Android's liblog.so for the programs run under qemu:
// each __android_log_print walks the stack with _Unwind_Backtrace, as a crash
// reporter does, before passing the entry on to Debian's build of Android's
// liblog (liblog.so.0), which prints it. A program that links this library
// reads the return addresses of the latest walk with kurvix_log_last_walk.
#include <android/log.h>

#include <unwind.h>

#include <cstdarg>
#include <cstdint>

namespace {

constexpr int kMaxFrames = 64;

struct Walk {
    uintptr_t frames[kMaxFrames];
    int count;
};

Walk gLastWalk;

_Unwind_Reason_Code RecordFrame(struct _Unwind_Context *context, void *arg) {
    Walk *walk = static_cast<Walk *>(arg);
    if (walk->count == kMaxFrames) {
        return _URC_END_OF_STACK;
    }
    walk->frames[walk->count++] = _Unwind_GetIP(context);
    return _URC_NO_REASON;
}

} // namespace

extern "C" {

__attribute__((visibility("default"))) int __android_log_print(int priority, const char *tag, const char *format, ...) {
    gLastWalk.count = 0;
    _Unwind_Backtrace(RecordFrame, &gLastWalk);
    va_list arguments;
    va_start(arguments, format);
    const int written = __android_log_vprint(priority, tag, format, arguments);
    va_end(arguments);
    return written;
}

// The return addresses of the latest walk, innermost first: the first is in
// __android_log_print itself.
__attribute__((visibility("default"))) int kurvix_log_last_walk(const uintptr_t **frames) {
    *frames = gLastWalk.frames;
    return gLastWalk.count;
}
}
