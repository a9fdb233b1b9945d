// Proves that a stack can be unwound through the library's frames, as
// Android's crash reporter must to name the frames below ours: a rejected
// GraphInitEx logs from inside the library, the test liblog.so walks the
// stack at that call (backtrace_log.cpp), and the walk must pass from the
// log call through the library and on into this program's main. Each
// return address is placed by the load ranges of the program and of the
// library (their PT_LOAD segments), and the frame in this program must lie
// in main (exported for dladdr by the program's link).
#include <dlfcn.h>
#include <jni.h>
#include <link.h>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>

extern "C" {
jint Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(JNIEnv *, jclass, jfloat, jfloat, jint, jint, jint, jfloat);
int kurvix_log_last_walk(const uintptr_t **frames);
}

namespace {

enum Place { kElsewhere, kProgram, kLibrary };

struct Object {
    uintptr_t base;
    uintptr_t begin; // lowest and highest address of its PT_LOAD segments
    uintptr_t end;
};

struct Objects {
    Object program;
    Object library;
};

bool EndsWith(const char *text, const char *suffix) {
    const size_t length = std::strlen(text);
    const size_t suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::strcmp(text + length - suffixLength, suffix) == 0;
}

int RecordLoadRange(struct dl_phdr_info *info, size_t, void *arg) {
    Objects *objects = static_cast<Objects *>(arg);
    Object *object = nullptr;
    if (info->dlpi_name == nullptr || info->dlpi_name[0] == '\0') {
        object = &objects->program; // the loader lists the program first, unnamed
        if (objects->program.end != 0) {
            return 0;
        }
    } else if (EndsWith(info->dlpi_name, "/libKurvixLib.so")) {
        object = &objects->library;
    } else {
        return 0;
    }
    object->base = info->dlpi_addr;
    object->begin = UINTPTR_MAX;
    object->end = 0;
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr) &segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD) {
            continue;
        }
        const uintptr_t begin = info->dlpi_addr + segment.p_vaddr;
        if (begin < object->begin) {
            object->begin = begin;
        }
        if (begin + segment.p_memsz > object->end) {
            object->end = begin + segment.p_memsz;
        }
    }
    return 0;
}

bool Holds(const Object &object, uintptr_t address) { return address >= object.begin && address < object.end; }

// A return address points after its call; the call itself is one before.
bool InMain(uintptr_t address) {
    Dl_info info;
    return dladdr(reinterpret_cast<void *>(address - 1), &info) != 0 && info.dli_sname != nullptr &&
           std::strcmp(info.dli_sname, "main") == 0;
}

} // namespace

int main() {
    // Equal dB limits: rejected, so the library logs from inside its frames.
    const jint result =
        Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(nullptr, nullptr, 0.0f, 0.0f, 20, 20000, 100, 1000.0f);
    const uintptr_t *frames = nullptr;
    const int count = kurvix_log_last_walk(&frames);

    Objects objects{};
    dl_iterate_phdr(RecordLoadRange, &objects);
    if (result != -1 || objects.library.end == 0 || objects.program.end == 0) {
        std::printf("FAIL setup: GraphInitEx returned %d, library loaded: %s\n", static_cast<int>(result),
                    objects.library.end != 0 ? "yes" : "no");
        return 1;
    }

    // Expected: the log call's own frames, then one or more of the library's,
    // then main's, then whatever started main.
    int libraryFrames = 0;
    int stage = 0; // 0 before the library, 1 in it, 2 past it
    bool reachedMain = false;
    bool inOrder = true;
    for (int i = 0; i < count; ++i) {
        const uintptr_t pc = frames[i];
        const Place place = Holds(objects.library, pc) ? kLibrary : Holds(objects.program, pc) ? kProgram : kElsewhere;
        const bool inMain = place == kProgram && InMain(pc);
        if (place == kElsewhere) {
            std::printf("#%02d pc %#" PRIxPTR "\n", i, pc);
        } else {
            const Object &object = place == kLibrary ? objects.library : objects.program;
            std::printf("#%02d pc %#" PRIxPTR " %s+%#" PRIxPTR "%s\n", i, pc,
                        place == kLibrary ? "libKurvixLib.so" : "program", pc - object.base, inMain ? " (main)" : "");
        }
        if (place == kLibrary) {
            ++libraryFrames;
            inOrder = inOrder && stage <= 1;
            stage = 1;
        } else if (stage == 1) {
            stage = 2;
            reachedMain = inMain; // the frame right after the library's must be main's
        }
    }
    std::printf("walk of %d frames: %d in libKurvixLib.so, then %s\n", count, libraryFrames,
                reachedMain ? "main" : "not main");
    if (libraryFrames == 0 || !reachedMain || !inOrder) {
        std::printf("FAIL unwind: the walk does not pass through the library into main\n");
        return 1;
    }
    std::printf("PASS the walk passes through the library into main\n");
    return 0;
}
