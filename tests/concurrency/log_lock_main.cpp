// A rejected GraphInitEx writes its two log entries while it holds the graph
// lock, so that two rejected calls on two threads cannot interleave their
// entries. This program puts its own __android_log_print in place of the log
// library's: while an entry is being written, another thread calls a native
// method, which must not return before the entry is done.
//
//   kurvix_log_lock    exits 1 when a native method ran during an entry
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include "jni_standin.h"
#include "native_methods.h"

namespace {

// Long enough for an unblocked call to finish many times over.
constexpr auto kWait = std::chrono::milliseconds(200);

constexpr int kMaxEntries = 8;

std::mutex gMutex;
std::condition_variable gDone;
bool gCallReturned = false;
int gEntries = 0;
int gEntriesInterrupted = 0;
std::thread gOthers[kMaxEntries]; // joined once the rejected call has returned

void CallFromAnotherThread() {
    Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphGetEQState(kurvix_jni_standin::Env(), nullptr, 3);
    const std::lock_guard<std::mutex> hold(gMutex);
    gCallReturned = true;
    gDone.notify_all();
}

} // namespace

// The log library's entry point, as the bridge calls it.
extern "C" int __android_log_print(int priority, const char *tag, const char *format, ...);

// Each entry waits for a native method called meanwhile from another thread;
// with the graph lock held, that call cannot return until the entry is done.
extern "C" int __android_log_print(int, const char *, const char *, ...) {
    std::unique_lock<std::mutex> hold(gMutex);
    if (gEntries == kMaxEntries) {
        return 1;
    }
    gOthers[gEntries++] = std::thread(CallFromAnotherThread);
    if (gDone.wait_for(hold, kWait, [] { return gCallReturned; })) {
        ++gEntriesInterrupted;
    }
    return 1;
}

int main() {
    JNIEnv *env = kurvix_jni_standin::Env();
    const jint result = Java_com_quorin_zelvaro2_ZelvaroKurvix_GraphInitEx(env, nullptr, -18.0f, 18.0f, 20, 20000, 0,
                                                                           1000.0f); // rejected: no points
    for (std::thread &other : gOthers) {                                             // their calls return now
        if (other.joinable()) {
            other.join();
        }
    }
    if (result != -1 || gEntries != 2 || gEntriesInterrupted != 0) {
        std::fprintf(stderr, "FAIL: result %d, %d entries, %d written while another native method ran\n", result,
                     gEntries, gEntriesInterrupted);
        return 1;
    }
    return 0;
}
