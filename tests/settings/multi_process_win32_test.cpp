// Several processes sharing one store on Windows. The other processes are
// this test program again, started to run one of the DISABLED_StoreChild
// tests; what they need to know comes in environment variables.

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "settings/readings.h"
#include "settings/settings_store.h"
#include "tests/settings/store_generations.h"
#include "tests/settings/temp_folder.h"

namespace settings {
namespace {

using testing::CommitGeneration;
using testing::FileOfGeneration;
using testing::GenerationOnDisk;
using testing::NamesIn;
using testing::ReadBytes;
using testsupport::ScratchFolder;

// The store file, the event a child sets once it has begun its work, the
// event it waits for before it begins, and its number among its siblings.
constexpr const wchar_t* kStoreVariable = L"CLIPMAVEN_TEST_STORE";
constexpr const wchar_t* kStartedVariable = L"CLIPMAVEN_TEST_STARTED";
constexpr const wchar_t* kGateVariable = L"CLIPMAVEN_TEST_GATE";
constexpr const wchar_t* kNumberVariable = L"CLIPMAVEN_TEST_NUMBER";

constexpr DWORD kPatience = 60 * 1000;  // milliseconds; a hang fails instead

// An unset variable gives a length of 0, and a value too long for the buffer gives the size
// needed, 1024 or more. Both come back as empty text, which InChild takes to mean that this is no
// child.
std::wstring Variable(const wchar_t* name) {
    wchar_t value[1024];
    const DWORD length = ::GetEnvironmentVariableW(name, value, 1024);
    return length > 0 && length < 1024 ? std::wstring(value, length) : std::wstring();
}

// Owns a Windows handle and closes it once. Declaring the moves rules out copies, which would
// close the same handle twice.
class Handle {
public:
    explicit Handle(HANDLE handle = nullptr) : handle_(handle) {}
    ~Handle() { Reset(); }
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}
    // Closes what it held before taking over, which lets Signal and Child assign a fresh handle to
    // a member that started out empty.
    Handle& operator=(Handle&& other) noexcept {
        Reset();
        handle_ = std::exchange(other.handle_, nullptr);
        return *this;
    }
    HANDLE get() const { return handle_; }
    void Reset() {
        // Both values mean "no handle": CreateEventW and OpenEventW report failure with null,
        // CreateFileW with INVALID_HANDLE_VALUE.
        if (handle_ != nullptr && handle_ != INVALID_HANDLE_VALUE) {
            ::CloseHandle(handle_);
        }
        handle_ = nullptr;
    }

private:
    HANDLE handle_;
};

// A named manual-reset event that a child can find by the name.
class Signal {
public:
    Signal() {
        static int count = 0;
        // The process id keeps two runs of this program apart, and the count keeps the signals of
        // one run apart: in process 1234 the first name ends in 1234-1 and the second in 1234-2.
        name_ = L"Local\\clipmaven-test-" + std::to_wstring(::GetCurrentProcessId()) + L"-" +
                std::to_wstring(++count);
        // TRUE makes it a manual-reset event, which stays set once given, so a single Give lets
        // any number of children through, even late ones. FALSE means that it starts unset.
        event_ = Handle(::CreateEventW(nullptr, TRUE, FALSE, name_.c_str()));
        EXPECT_NE(event_.get(), nullptr);
    }
    const std::wstring& Name() const { return name_; }
    void Give() const { ::SetEvent(event_.get()); }
    // False after kPatience, so a child that dies before its signal fails the test and does not
    // hang it.
    bool Await() const { return ::WaitForSingleObject(event_.get(), kPatience) == WAIT_OBJECT_0; }

private:
    std::wstring name_;
    Handle event_;
};

// Called in the child. It finds the parent's event by the name in the variable and asks only for
// the right that SetEvent needs.
void GiveSignal(const wchar_t* variable) {
    const Handle event(::OpenEventW(EVENT_MODIFY_STATE, FALSE, Variable(variable).c_str()));
    ::SetEvent(event.get());
}

// The child's side of a gate; SYNCHRONIZE is the right needed for waiting. If the time runs out,
// the child begins without the signal.
void AwaitSignal(const wchar_t* variable) {
    const Handle event(::OpenEventW(SYNCHRONIZE, FALSE, Variable(variable).c_str()));
    ::WaitForSingleObject(event.get(), kPatience);
}

// This test program again, running the child test `role` alone with its
// output thrown away.
class Child {
public:
    Child(const std::wstring& role,
          const std::vector<std::pair<const wchar_t*, std::wstring>>& variables) {
        wchar_t program[MAX_PATH];
        ::GetModuleFileNameW(nullptr, program, MAX_PATH);
        // The quotes keep a program path with spaces in one piece. The filter picks the single
        // child test, which gtest would skip as disabled without the first flag.
        std::wstring command =
            L"\"" + std::wstring(program) +
            L"\" --gtest_also_run_disabled_tests --gtest_filter=DISABLED_StoreChild." + role;
        // Set in the parent's own environment, because CreateProcessW below gets no environment
        // block and so hands on the parent's. They are cleared right after the start; left in
        // place, they would make InChild true in the parent as well.
        for (const auto& [name, value] : variables) {
            ::SetEnvironmentVariableW(name, value.c_str());
        }
        // TRUE makes the NUL handle inheritable. Together with the TRUE passed to CreateProcessW,
        // it lets the child use the handle for its standard streams.
        SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        const Handle nowhere(::CreateFileW(L"NUL", GENERIC_READ | GENERIC_WRITE,
                                           FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                                           OPEN_EXISTING, 0, nullptr));
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        startup.dwFlags = STARTF_USESTDHANDLES;
        startup.hStdInput = startup.hStdOutput = startup.hStdError = nowhere.get();
        PROCESS_INFORMATION started{};
        // CreateProcessW may write into the command line, so it needs the string's own buffer and
        // not a constant one.
        const BOOL ok = ::CreateProcessW(program, command.data(), nullptr, nullptr, TRUE, 0,
                                         nullptr, nullptr, &startup, &started);
        for (const auto& [name, value] : variables) {
            ::SetEnvironmentVariableW(name, nullptr);
        }
        EXPECT_TRUE(ok) << "cannot start " << ::GetLastError();
        if (ok) {
            ::CloseHandle(started.hThread);
            // The process handle is kept for waiting and killing; the thread handle serves no
            // purpose here and is closed at once.
            process_ = Handle(started.hProcess);
        }
    }
    // Stops a child that is still running, such as an endless writer after a failed ASSERT has
    // left the test early. After Kill or a successful Wait the handle is null and nothing is left
    // to do.
    ~Child() {
        if (process_.get() != nullptr) {
            Kill();
        }
    }
    // Needed to keep children in a vector. The moved-from object has a null handle, so its
    // destructor kills nothing.
    Child(Child&&) = default;

    // The child's exit code, or -1 when it did not end in time.
    int Wait() {
        if (::WaitForSingleObject(process_.get(), kPatience) != WAIT_OBJECT_0) {
            // The handle is kept, so the destructor still ends the child that hung.
            return -1;
        }
        DWORD code = 0;
        ::GetExitCodeProcess(process_.get(), &code);
        process_.Reset();
        return static_cast<int>(code);
    }
    // TerminateProcess may return before the process is gone, so the wait makes sure that the
    // child no longer touches the file when the caller looks at it.
    void Kill() {
        ::TerminateProcess(process_.get(), 137);
        ::WaitForSingleObject(process_.get(), INFINITE);
        process_.Reset();
    }

private:
    Handle process_;
};

// The store variable is set only while a child is being started. Without this check, a plain run
// with disabled tests switched on would start writers that do not end by themselves.
bool InChild() {
    return !Variable(kStoreVariable).empty();
}

// Ends the child with `code` as its exit code.
[[noreturn]] void EndChild(bool succeeded) {
    ::ExitProcess(succeeded ? 0 : 1);
}

// The writing child and the reading parent are the same program, so both get the same list from
// here. The values vary in length and hold line breaks, "=" and "[S]", so a torn or badly escaped
// one matches none.
const std::vector<std::string>& WrittenValues() {
    static const std::vector<std::string> values = {"", "short",
                                                    std::string(3000, 'a') + "\nline two\\",
                                                    std::string(20000, 'b'), "x\r\ny=z [S]"};
    return values;
}

// Has no end of its own: it saves until a save fails or the parent kills it.
TEST(DISABLED_StoreChild, ValueWriter) {
    if (!InChild())
        GTEST_SKIP() << "runs only as a child of the two-process tests";
    SettingsStore store(Variable(kStoreVariable));
    const auto& values = WrittenValues();
    // Starts at 1 because the parent has already saved values[0].
    for (std::size_t i = 1;; ++i) {
        if (!store.Save("S", "K", values[i % values.size()]))
            EndChild(false);
        // The file's length varies, so a torn read could not go unnoticed.
        if (!store.Save("Pad" + Decimal(i % 7), "P", std::string(i % 500, 'p')))
            EndChild(false);
        // Given after both saves of the first round, so the parent begins to read when the writer
        // is well under way.
        if (i == 1)
            GiveSignal(kStartedVariable);
    }
}

// The children write by these counts and the parent checks by them, so they must be the same for
// both.
constexpr int kWriters = 3, kKeys = 40;

// "W<writer>K<k>", built without "literal" + temporary string, about which
// GCC 12 at -O3 warns falsely (-Wrestrict).
std::string KeyOf(int writer, int k) {
    std::string key = "W";
    key += Decimal(writer);
    key += 'K';
    key += Decimal(k);
    return key;
}

TEST(DISABLED_StoreChild, KeyWriter) {
    if (!InChild())
        GTEST_SKIP() << "runs only as a child of the two-process tests";
    SettingsStore store(Variable(kStoreVariable));
    // Throws on empty text, so the parent must pass the number variable.
    const int w = std::stoi(Variable(kNumberVariable));
    AwaitSignal(kGateVariable);  // all start at once
    for (int k = 0; k < kKeys; ++k) {
        const std::string key = KeyOf(w, k);
        // With w = 2 and k = 3 this saves W2K3=3 in Shared, and then W2K3 as the Name in the
        // section for 2 * 40 + 3 = 83, which no other writer uses.
        if (!store.Save("Shared", key, Decimal(k)) ||
            !store.Save(TextSection(w * kKeys + k), "Name", key)) {
            EndChild(false);
        }
    }
    EndChild(true);
}

// Commits one generation after another, from the number given by the parent, until it is killed.
TEST(DISABLED_StoreChild, GenerationWriter) {
    if (!InChild())
        GTEST_SKIP() << "runs only as a child of the two-process tests";
    SettingsStore store(Variable(kStoreVariable));
    // Given before the first commit, so that the kill can strike during that one too.
    GiveSignal(kStartedVariable);
    for (int g = std::stoi(Variable(kNumberVariable));; ++g) {
        if (!CommitGeneration(store, g))
            EndChild(false);
    }
}

TEST(TwoProcesses, ReaderSeesOnlyValuesThatWereWritten) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    const auto& values = WrittenValues();
    ASSERT_TRUE(store.Save("S", "K", values[0]));
    // The event must exist before the child starts, since the child only opens it by name.
    const Signal started;

    Child writer(L"ValueWriter",
                 {{kStoreVariable, store.File().wstring()}, {kStartedVariable, started.Name()}});
    ASSERT_TRUE(started.Await());
    const std::set<std::string> written(values.begin(), values.end());
    std::set<std::string> seen;
    int unexpected = 0;
    // At least 3000 reads, then up to 200000 while one of the values is still unseen.
    for (int i = 0; i < 3000 || (seen.size() < values.size() && i < 200000); ++i) {
        const std::string value = store.Read("S", "K", "<missing>");
        seen.insert(value);
        unexpected += written.count(value) == 0;
    }
    writer.Kill();
    EXPECT_EQ(unexpected, 0);
    EXPECT_EQ(seen.size(), values.size()) << "the reads did not overlap the writes";
}

// Three children save into the same section at once, and each of their 3 * 40 * 2 = 240 values
// must be there at the end.
TEST(TwoProcesses, ConcurrentWritersLoseNothing) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    const Signal gate;

    std::vector<Child> writers;
    writers.reserve(kWriters);
    for (int w = 0; w < kWriters; ++w) {
        writers.emplace_back(L"KeyWriter", std::vector<std::pair<const wchar_t*, std::wstring>>{
                                               {kStoreVariable, store.File().wstring()},
                                               {kGateVariable, gate.Name()},
                                               {kNumberVariable, std::to_wstring(w)}});
    }
    // A child that reaches its wait only after this passes at once, because the event stays set.
    gate.Give();
    for (Child& writer : writers) {
        // A hung child gives -1 here and fails as well.
        EXPECT_EQ(writer.Wait(), 0);
    }
    int lost = 0;
    for (int w = 0; w < kWriters; ++w) {
        for (int k = 0; k < kKeys; ++k) {
            const std::string key = KeyOf(w, k);
            lost += store.Read("Shared", key) != Decimal(k);
            lost += store.Read(TextSection(w * kKeys + k), "Name") != key;
        }
    }
    EXPECT_EQ(lost, 0);
}

// The system frees a dead process's locks soon, but not always at once.
bool LockBecomesFree(const std::filesystem::path& lockFile) {
    // Sharing read, write and delete lets the file be opened while others use it and keeps this
    // handle out of their way.
    const Handle file(::CreateFileW(lockFile.c_str(), GENERIC_READ,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, 0, nullptr));
    if (file.get() == INVALID_HANDLE_VALUE)
        return false;
    const ULONGLONG deadline = ::GetTickCount64() + kPatience;
    do {
        // Zeroed, so the locked range starts at offset 0; the two MAXDWORD halves of its length
        // then cover the whole file.
        OVERLAPPED whole{};
        if (::LockFileEx(file.get(), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0,
                         MAXDWORD, MAXDWORD, &whole)) {
            ::UnlockFileEx(file.get(), 0, MAXDWORD, MAXDWORD, &whole);
            // The lock is given back first, so the next round's writer does not run into it.
            return true;
        }
        ::Sleep(10);
    } while (::GetTickCount64() < deadline);
    return false;
}

// Kills a committing child twelve times. The file must then hold one whole generation, no older
// than the one found before, and the lock must come free.
TEST(KilledWriter, LeavesTheOldOrTheNewContentAndNoLock) {
    ScratchFolder folder;
    SettingsStore store(folder / "settings.ini");
    ASSERT_TRUE(CommitGeneration(store, 0));
    ASSERT_EQ(ReadBytes(store.File()), FileOfGeneration(0));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // Milliseconds for Sleep, so the kill comes 0 to 60 ms after the start signal and strikes at
    // different points of a save.
    std::uniform_int_distribution<DWORD> delay_ms(0, 60);
    int generation = 0;
    for (int round = 0; round < 12; ++round) {
        // A new signal for each round: one that was given stays set and would let Await pass
        // before the next child had begun.
        const Signal started;
        Child writer(L"GenerationWriter", {{kStoreVariable, store.File().wstring()},
                                           {kStartedVariable, started.Name()},
                                           {kNumberVariable, std::to_wstring(generation + 1)}});
        ASSERT_TRUE(started.Await()) << "round " << round;
        ::Sleep(delay_ms(random));
        writer.Kill();

        const int onDisk = GenerationOnDisk(ReadBytes(store.File()));
        // Equal is fine, as the child may die before its first commit is in place.
        ASSERT_GE(onDisk, generation) << "round " << round << ": the file is torn or old";
        generation = onDisk;
        ASSERT_TRUE(LockBecomesFree(folder / "settings.ini.lock")) << "round " << round;
    }
    ASSERT_TRUE(store.Save("Text1", "Name", "after"));
    EXPECT_EQ(store.Read("Text1", "Name"), "after");
    // Temporary files of the saves that were cut short must be gone after the last save.
    EXPECT_EQ(NamesIn(folder.Path()),
              (std::vector<std::string>{"settings.ini", "settings.ini.lock"}));
}

}  // namespace
}  // namespace settings
