#include "sandbox/box.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "sandbox/tree.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <thread>

#ifndef _WIN32
#include <cerrno>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif
#ifdef __linux__
#include <sys/ipc.h>
#include <sys/msg.h>
#include <sys/sem.h>
#include <sys/shm.h>
#endif
#ifdef _WIN32
#include "base/windows_api.hpp"
#endif

namespace check {
namespace fs = std::filesystem;

namespace {

#ifdef __linux__
// A file of /proc or /sys, read as it streams: they say they are empty.
std::string streamed(const fs::path &file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
#endif

// The users the box takes from, each held by a lock of its own, as isolate
// holds its box ids: two checks at once never run as the same user.
constexpr unsigned first_user = 60000;
constexpr unsigned users_in_range = 5000;
constexpr const char *lock_folder = "/run/learner_check";

#ifndef _WIN32
// Whether every folder on the way to this one lets other users pass.
bool passable_to(const fs::path &folder)
{
    for (auto at = folder.parent_path(); at.has_relative_path(); at = at.parent_path()) {
        std::error_code error;
        const auto perms = fs::status(at, error).permissions();
        if (error || (perms & fs::perms::others_exec) == fs::perms::none) {
            return false;
        }
    }
    return true;
}

// The folder of the box's own, named for its first user: made only while
// that user's lock is held, so that one found when the lock is taken again
// is what a check that died left.
std::string area_prefix(unsigned user) { return "learner-check-box-" + std::to_string(user) + "."; }

void remove_old_areas(unsigned user)
{
    std::error_code error;
    const std::string prefix = area_prefix(user);
    for (auto entry = fs::directory_iterator("/tmp", error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        struct stat info {};
        if (text_of(entry->path().filename()).rfind(prefix, 0) == 0 &&
            ::lstat(entry->path().c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
            info.st_uid == 0) {
            remove_tree(entry->path(), false);
        }
    }
}

// Takes a free user of the range: its lock held until the descriptor
// closes, which the end of this process does too. What an earlier check
// that died left of that user, running or kept, goes first (in the work
// folder: once all are taken); a user whose keys cannot be cleared is
// passed over.
bool take_user(unsigned &next, std::vector<unsigned> &users, std::vector<int> &locks)
{
    for (; next < first_user + users_in_range; ++next) {
        const std::string file = std::string(lock_folder) + "/uid-" + std::to_string(next);
        const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) {
            continue;
        }
        // A user the system knows is somebody's: never the box's.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || ::getpwuid(next) != nullptr) {
            ::close(fd);
            continue;
        }
        end_processes_of(next);
        sweep_files_of(next, nullptr);
        remove_ipc_of(next);
        remove_old_areas(next);
        if (!clear_keys_of(next)) {
            ::close(fd);
            continue;
        }
        users.push_back(next);
        locks.push_back(fd);
        ++next;
        return true;
    }
    return false;
}

bool lock_folder_ready()
{
    ::mkdir("/run", 0755);
    if (::mkdir(lock_folder, 0755) != 0 && errno != EEXIST) {
        return false;
    }
    struct stat info {};
    return ::lstat(lock_folder, &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == 0 &&
           (info.st_mode & 022U) == 0;
}
#endif

// The namespaces of a run: all of them; but root keeps its own user
// namespace, where the programs' own users exist.
std::vector<std::string> namespaces()
{
    if (may_use_box_user()) {
        return {"--unshare-ipc", "--unshare-pid", "--unshare-net", "--unshare-uts",
                "--unshare-cgroup-try"};
    }
    return {"--unshare-all"};
}

// The system's programs and libraries, read-only: /usr, and the folders at
// the root that lead into it or hold libraries of their own.
void add_system(std::vector<std::string> &words, bool wine)
{
    words.insert(words.end(), {"--ro-bind", "/usr", "/usr"});
    for (const char *folder : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
        std::error_code error;
        const auto status = fs::symlink_status(folder, error);
        if (fs::is_symlink(status)) {
            words.insert(words.end(), {"--symlink", fs::read_symlink(folder).string(), folder});
        }
        else if (fs::is_directory(status)) {
            words.insert(words.end(), {"--ro-bind", folder, folder});
        }
    }
    // Of /etc only what loading a program, and finding the compiler, takes;
    // /etc itself open to all, as bwrap would make it for root alone.
    words.insert(words.end(), {"--dir", "/etc"});
    for (const char *file : {"/etc/ld.so.cache", "/etc/alternatives"}) {
        words.insert(words.end(), {"--ro-bind-try", file, file});
    }
    if (wine) {
        // Each of wine's processes loads fontconfig, which without its
        // configuration and its cache writes errors on standard error. The
        // folders to the cache open to all, as for /etc.
        words.insert(words.end(), {"--ro-bind-try", "/etc/fonts", "/etc/fonts", "--dir", "/var",
                                   "--dir", "/var/cache", "--ro-bind-try", "/var/cache/fontconfig",
                                   "/var/cache/fontconfig"});
    }
}

// Whether bubblewrap is installed and works here; why not where it does not.
void find_bwrap(Box &box)
{
#ifdef _WIN32
    box.why_not = &texts::bwrap_windows;
#elif !defined(__linux__)
    box.why_not = &texts::bwrap_needs_linux;
#else
    const std::string bwrap = find_on_path("bwrap");
    if (bwrap == "bwrap") {
        box.why_not = &texts::bwrap_missing;
        return;
    }
    // It may be there and still not work, as in a container that allows
    // no namespaces.
    Launch probe;
    probe.argv = {bwrap};
    const auto spaces = namespaces();
    probe.argv.insert(probe.argv.end(), spaces.begin(), spaces.end());
    probe.argv.insert(probe.argv.end(), {"--ro-bind", "/", "/", "--die-with-parent", "--", "true"});
    probe.environment = box_environment(Purpose::run, {});
    probe.stdin_mode = Stdin::closed;
    probe.limits.wall_seconds = 10;
    const auto run = run_process(probe);
    if (run.end == End::exited && run.status == 0) {
        box.bwrap = bwrap;
    }
    else {
        box.why_not = &texts::bwrap_fails;
        box.why_not_detail = run.err.substr(0, run.err.find('\n'));
    }
#endif
}

} // namespace

Box::Box(Box &&other) noexcept
    : bwrap(std::move(other.bwrap)), box_users(other.box_users), own_namespace(other.own_namespace),
      wine(other.wine), why_not(other.why_not), why_not_detail(std::move(other.why_not_detail)),
      work(std::move(other.work)), area(std::move(other.area)), own_area(other.own_area),
      users(std::move(other.users)), locks(std::move(other.locks)), slots(other.slots)
{
    other.own_area = false;
    other.locks.clear();
}

Box::~Box()
{
    if (own_area) {
        remove_tree(area, false);
    }
#ifndef _WIN32
    if (locks.empty()) {
        return;
    }
    // What a user left ends, and goes, before the user is given back: its
    // processes first, so that none makes more.
    for (const unsigned user : users) {
        end_processes_of(user);
    }
    if (!work.empty()) {
        sweep_folder_of(users, work);
    }
    for (std::size_t i = 0; i < locks.size(); ++i) {
        sweep_files_of(users[i], nullptr);
        remove_ipc_of(users[i]);
        clear_keys_of(users[i]);
        ::close(locks[i]);
    }
#endif
}

unsigned Box::run_user(unsigned slot) const
{
    if (!box_users) {
        return 0;
    }
    return wine ? wine_user() : users.at(slot % slots);
}

unsigned Box::compile_user(unsigned slot) const
{
    return box_users ? users.at(slots + slot % slots) : 0;
}

unsigned Box::wine_user() const { return box_users ? users.at(std::size_t{2} * slots) : 0; }

Box open_box(const BoxOptions &options, const fs::path &work, Language language)
{
    Box box;
    box.wine = options.wine;
    box.slots = std::max(1U, options.slots);
    box.box_users = may_use_box_user();
    find_bwrap(box);
    std::string why_no_namespace;
    box.own_namespace = own_namespace_works(why_no_namespace);
#ifdef _WIN32
    // A Job Object holds each run's processes and limits instead.
    (void)language;
#else
    if (box.bwrap.empty() && !box.box_users && !options.unconfined) {
        const Words &why = box.why_not != nullptr ? *box.why_not : texts::bwrap_missing;
        throw BoxRefused(
            say(language, texts::refuse_unconfined, {say(language, why, {box.why_not_detail})}));
    }
#endif
    box.work = work;
    std::error_code error;
    fs::create_directories(work, error);
#ifndef _WIN32
    // Closed to others: the programs reach what they need through the
    // sandbox's mounts, or through a folder of the box's own. But wine's
    // prefix is made, outside any sandbox, by wine's own user, who may pass
    // through the work folder to it, not list it.
    const bool passable = box.box_users && options.wine;
    fs::permissions(work,
                    passable ? fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec
                             : fs::perms::owner_all,
                    fs::perm_options::replace, error);
    if (box.box_users) {
        if (!lock_folder_ready()) {
            throw std::runtime_error(say(language, texts::no_lock_folder, {lock_folder}));
        }
        unsigned next = first_user;
        for (unsigned i = 0; i < 2 * box.slots + 1; ++i) {
            if (!take_user(next, box.users, box.locks)) {
                throw std::runtime_error(say(
                    language, texts::no_free_user,
                    {std::to_string(first_user), std::to_string(first_user + users_in_range - 1)}));
            }
        }
        sweep_folder_of(box.users, work);
    }
    // Unconfined, the programs' own users reach their files through a
    // folder of the box's own, which others may pass but not list; so does
    // wine's user, which makes its prefix outside any sandbox, where the
    // way to the work folder is closed to it.
    if (box.box_users && (box.bwrap.empty() || (options.wine && !passable_to(work)))) {
        std::string name = "/tmp/" + area_prefix(box.users.front()) + "XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) {
            throw std::runtime_error(say(language, texts::no_box_folder, {name}));
        }
        box.area = name;
        box.own_area = true;
        fs::permissions(box.area,
                        fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::replace, error);
        return box;
    }
#endif
    box.area = work;
    return box;
}

// What the runs saw, as whom; the system-call filter's sentence follows.
static std::string box_sentence(const Box &box, Language language)
{
    const std::string who =
        say(language, box.box_users ? texts::as_box_user : texts::as_check_user);
    if (!box.bwrap.empty()) {
        return say(language, box.wine ? texts::confined_wine : texts::confined, {who});
    }
    const Words &why = box.why_not != nullptr ? *box.why_not : texts::bwrap_missing;
    const std::string reason = say(language, why, {box.why_not_detail});
#ifdef _WIN32
    return say(language, texts::unconfined_windows, {reason});
#else
    // wine's runs go without namespaces of their own (see the run stage).
    const bool namespaces = box.own_namespace && !box.wine;
    if (box.box_users) {
        return say(language,
                   namespaces ? texts::unconfined_box_users_namespaces
                              : texts::unconfined_box_users,
                   {reason});
    }
    return say(language, namespaces ? texts::unconfined_namespaces : texts::unconfined, {reason});
#endif
}

std::string confinement(const Box &box, Language language)
{
    const std::string filter = filter_sentence(filter_state(), language);
    return box_sentence(box, language) + (filter.empty() ? "" : " " + filter);
}

std::vector<std::string> box_environment(Purpose purpose, const std::vector<std::string> &extra)
{
    std::vector<std::string> environment;
#ifdef _WIN32
    // What Windows itself needs of a process's environment; a compile also
    // the toolchain's own variables, a run only the system's folders.
    const auto keep = [&](const char *name) {
        if (const char *value = std::getenv(name)) {
            environment.push_back(std::string(name) + "=" + value);
        }
    };
    for (const char *name : {"SystemRoot", "SystemDrive", "windir", "PATHEXT", "ComSpec",
                             "NUMBER_OF_PROCESSORS", "PROCESSOR_ARCHITECTURE", "OS"}) {
        keep(name);
    }
    if (purpose == Purpose::compile) {
        for (const char *name : {"PATH", "INCLUDE", "LIB", "LIBPATH"}) {
            keep(name);
        }
    }
    else {
        const char *root = std::getenv("SystemRoot");
        const std::string system = root != nullptr ? root : "C:\\Windows";
        environment.push_back("PATH=" + system + "\\System32;" + system);
    }
#else
    (void)purpose;
    environment = {"PATH=/usr/local/bin:/usr/bin:/bin",
#ifdef __linux__
                   "LANG=C.UTF-8"
#else
                   "LANG=C"
#endif
    };
#endif
    for (const auto &entry : extra) {
        const auto name = entry.substr(0, entry.find('=') + 1);
        environment.erase(
            std::remove_if(environment.begin(), environment.end(),
                           [&](const std::string &e) { return e.rfind(name, 0) == 0; }),
            environment.end());
        environment.push_back(entry);
    }
    return environment;
}

std::string View::inside(const fs::path &host) const
{
    for (const auto &mount : mounts) {
        const auto [end, _] =
            std::mismatch(mount.host.begin(), mount.host.end(), host.begin(), host.end());
        if (end == mount.host.end()) {
            fs::path path = mount.inside;
            for (auto rest = _; rest != host.end(); ++rest) {
                path /= *rest;
            }
            return text_of(path);
        }
    }
    return text_of(host);
}

View make_view(const Box &box, std::vector<Mount> mounts)
{
    View view;
    view.wine = box.wine;
    for (auto &mount : mounts) {
        if (box.bwrap.empty()) {
            mount.inside = text_of(mount.host);
        }
        view.mounts.push_back(std::move(mount));
    }
    return view;
}

std::vector<std::string> sandbox_words(const Box &box, const View &view)
{
    if (box.bwrap.empty()) {
        return {};
    }
    std::vector<std::string> words{box.bwrap, "--die-with-parent", "--new-session"};
    const auto spaces = namespaces();
    words.insert(words.end(), spaces.begin(), spaces.end());
    add_system(words, view.wine);
    words.insert(words.end(), {"--dev", "/dev", "--proc", "/proc"});
    // /dev/shm of its own, as small as its quota.
    words.insert(words.end(), {"--perms", "1777", "--size",
                               std::to_string(view.shm_bytes > 0 ? view.shm_bytes : 1U << 20U),
                               "--tmpfs", "/dev/shm"});
    if (view.wine) {
        // wine's server keeps its socket in /tmp, in a folder that must be
        // its user's own: a small /tmp of the sandbox's own, writable.
        words.insert(words.end(), {"--perms", "1777", "--size", "67108864"});
    }
    words.insert(words.end(), {"--tmpfs", "/tmp"});
    if (!view.scratch.empty()) {
        words.insert(words.end(),
                     {"--perms", "0700", "--size",
                      std::to_string(view.scratch_bytes > 0 ? view.scratch_bytes : 64U << 20U),
                      "--tmpfs", view.scratch});
    }
    // The folders that lead to what is bound, each made open to all: bwrap
    // would make them for root alone.
    std::set<fs::path> leading;
    for (const auto &mount : view.mounts) {
        // bwrap makes the folders of a copy open to all itself.
        for (auto up = fs::path(mount.inside).parent_path();
             !mount.copied && !mount.place && up.has_relative_path(); up = up.parent_path()) {
            leading.insert(up);
        }
    }
    std::vector<fs::path> folders(leading.begin(), leading.end());
    std::sort(folders.begin(), folders.end(), [](const fs::path &a, const fs::path &b) {
        return std::distance(a.begin(), a.end()) < std::distance(b.begin(), b.end());
    });
    for (const auto &folder : folders) {
        if (folder != "/tmp" && *std::next(folder.begin()) != "usr") {
            words.insert(words.end(), {"--dir", folder.string()});
        }
    }
    if (!view.out.empty()) {
        words.insert(words.end(), {"--perms", "1777", "--size", std::to_string(view.out_bytes),
                                   "--tmpfs", view.out});
    }
    if (!view.copies.empty()) {
        words.insert(words.end(), {"--perms", "0755", "--size", std::to_string(view.copies_bytes),
                                   "--tmpfs", view.copies});
    }
    int fd = 3;
    for (const auto &mount : view.mounts) {
        if (mount.place) {
            continue;
        }
        if (mount.copied) {
            char mode[8];
            (void)std::snprintf(mode, sizeof mode, "%04o", mount.mode);
            words.insert(words.end(),
                         {"--perms", mode, "--file", std::to_string(fd++), mount.inside});
        }
        else {
            words.insert(words.end(), {mount.writable ? "--bind" : "--ro-bind", text_of(mount.host),
                                       mount.inside});
        }
    }
    if (!view.wine) {
        words.insert(words.end(), {"--remount-ro", "/tmp"});
    }
    words.insert(words.end(), {"--remount-ro", "/", "--"});
    return words;
}

#ifndef _WIN32
namespace {

// What the users own in the folder, and, where descend says so of a
// folder of another's, below it; depth levels at most.
void find_owned(const fs::path &folder, const std::vector<unsigned> &users,
                bool (*descend)(const struct stat &), int depth, std::vector<fs::path> &found)
{
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder, error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        struct stat info {};
        if (::lstat(entry->path().c_str(), &info) != 0) {
            continue;
        }
        if (std::find(users.begin(), users.end(), info.st_uid) != users.end()) {
            found.push_back(entry->path());
        }
        else if (S_ISDIR(info.st_mode) && depth > 1 && descend(info)) {
            find_owned(entry->path(), users, descend, depth - 1, found);
        }
    }
}

// Below a folder every user may write, only another such folder may hold
// what a user made (/tmp/.X11-unix).
bool others_may_write(const struct stat &info) { return (info.st_mode & S_IWOTH) != 0U; }
bool any_folder(const struct stat & /*info*/) { return true; }

} // namespace
#endif

std::string sweep_files_of(unsigned user, std::uint64_t *shm_bytes)
{
    std::string left;
#ifndef _WIN32
    if (user == 0) {
        return left;
    }
    for (const char *folder :
         {"/dev/shm", "/tmp", "/var/tmp", "/dev/mqueue", "/run/lock", "/var/crash"}) {
        std::vector<fs::path> found;
        find_owned(folder, {user}, others_may_write, 8, found);
        for (const auto &path : found) {
            struct stat info {};
            if (shm_bytes != nullptr && std::string(folder) == "/dev/shm" &&
                ::lstat(path.c_str(), &info) == 0) {
                *shm_bytes += measure_tree(path, ~std::uint64_t{0}).bytes +
                              static_cast<std::uint64_t>(info.st_blocks) * 512U;
            }
            const std::string why = remove_tree(path, false);
            if (!why.empty() && left.empty()) {
                left = why;
            }
        }
    }
#else
    (void)user;
    (void)shm_bytes;
#endif
    return left;
}

void sweep_folder_of(const std::vector<unsigned> &users, const fs::path &folder)
{
#ifndef _WIN32
    std::vector<unsigned> others;
    std::copy_if(users.begin(), users.end(), std::back_inserter(others),
                 [](unsigned user) { return user != 0; });
    std::vector<fs::path> found;
    if (!others.empty()) {
        find_owned(folder, others, any_folder, 16, found);
    }
    for (const auto &path : found) {
        remove_tree(path, false);
    }
#else
    (void)users;
    (void)folder;
#endif
}

void remove_ipc_of(unsigned user)
{
#ifdef __linux__
    if (user == 0) {
        return;
    }
    // Each kind's table: the columns of its id, its owner and its maker.
    struct Kind {
        const char *table;
        std::size_t owner;
        std::size_t maker;
        void (*remove)(int id);
    };
    const Kind kinds[] = {
        {"/proc/sysvipc/shm", 7, 9, [](int id) { ::shmctl(id, IPC_RMID, nullptr); }},
        {"/proc/sysvipc/sem", 4, 6, [](int id) { ::semctl(id, 0, IPC_RMID); }},
        {"/proc/sysvipc/msg", 7, 9, [](int id) { ::msgctl(id, IPC_RMID, nullptr); }},
    };
    for (const auto &kind : kinds) {
        std::istringstream table(streamed(kind.table));
        std::string line;
        std::getline(table, line); // the heading
        while (std::getline(table, line)) {
            std::istringstream words(line);
            std::vector<std::string> columns{std::istream_iterator<std::string>(words),
                                             std::istream_iterator<std::string>()};
            if (columns.size() <= kind.maker) {
                continue;
            }
            const std::string id = std::to_string(user);
            if (columns[kind.owner] == id || columns[kind.maker] == id) {
                kind.remove(static_cast<int>(std::strtol(columns[1].c_str(), nullptr, 10)));
            }
        }
    }
#else
    (void)user;
#endif
}

std::vector<std::string> sandbox_files(const Box &box, const View &view)
{
    std::vector<std::string> files;
    for (const auto &mount : view.mounts) {
        if (mount.copied && !box.bwrap.empty()) {
            files.push_back(text_of(mount.host));
        }
    }
    return files;
}

std::vector<Mount> copied_files(const fs::path &folder, const std::string &inside)
{
    std::vector<Mount> files;
    std::error_code error;
    for (auto entry = fs::recursive_directory_iterator(folder, error);
         !error && entry != fs::recursive_directory_iterator(); entry.increment(error)) {
        if (entry->is_regular_file(error) && !entry->is_symlink(error)) {
            Mount file;
            file.host = entry->path();
            file.inside = text_of(fs::path(inside) / entry->path().lexically_relative(folder));
            file.copied = true;
            files.push_back(std::move(file));
        }
    }
    return files;
}

WorkFolder::WorkFolder(WorkFolder &&other) noexcept : path(std::move(other.path)), lock(other.lock)
{
    other.lock = -1;
}

WorkFolder::~WorkFolder()
{
    if (lock == -1) {
        return;
    }
#ifdef _WIN32
    CloseHandle(reinterpret_cast<HANDLE>(lock));
#else
    ::close(static_cast<int>(lock));
#endif
}

namespace {

// The lock of a work folder: a file in it, held while this process keeps
// it open (on Windows, open to no other).
constexpr const char *lock_name = ".learner_check.lock";

// Takes the folder's lock at once, or says it is held (-1).
std::intptr_t try_lock(const fs::path &folder)
{
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path file = folder / lock_name;
#ifdef _WIN32
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr,
                                      OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    return handle == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(handle);
#else
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return -1;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
#endif
}

} // namespace

WorkFolder hold_work_folder(const fs::path &asked, const fs::path &base, Language language)
{
    WorkFolder held;
    if (asked.empty()) {
        constexpr int most = 16;
        for (int n = 1; n <= most && held.lock == -1; ++n) {
            held.path = n == 1 ? base : fs::path(text_of(base) + "." + std::to_string(n));
            held.lock = try_lock(held.path);
        }
        if (held.lock != -1) {
            return held;
        }
    }
    held.path = asked.empty() ? base : asked;
    const auto until = std::chrono::steady_clock::now() +
                       std::chrono::milliseconds(static_cast<int>(work_folder_wait_seconds * 1000));
    while ((held.lock = try_lock(held.path)) == -1) {
        if (std::chrono::steady_clock::now() >= until) {
            throw std::runtime_error(say(
                language, texts::work_folder_busy,
                {text_of(held.path),
                 decimal(language, std::to_string(static_cast<int>(work_folder_wait_seconds)))}));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return held;
}

bool programs_may_read(const Box &box, const fs::path &file)
{
    if (!box.bwrap.empty()) {
        return false;
    }
#ifdef _WIN32
    // The programs run as the check's user, who reads it.
    std::error_code error;
    return fs::is_regular_file(file, error);
#else
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || S_ISFIFO(info.st_mode) || S_ISSOCK(info.st_mode) ||
        info.st_nlink == 0) {
        return false;
    }
    // The users the compiles and runs are: the box's, or this one's.
    const std::vector<unsigned> users = box.box_users ? box.users : std::vector<unsigned>{0};
    std::error_code error;
    const std::string name = text_of(fs::canonical(file, error));
    const bool other_names = info.st_nlink > 1 || error;
    const uid_t self = ::geteuid();
    return std::any_of(users.begin(), users.end(), [&](unsigned user) {
        if (!error && opens_as(user, name)) {
            return true;
        }
        if (!other_names) {
            return false;
        }
        // By its own rights alone: a name elsewhere may lie on a way open
        // to all. Its owner may change them; the box's users are in no
        // group but their own, this one's in any of its own.
        const uid_t uid = user == 0 ? self : static_cast<uid_t>(user);
        const mode_t read = user == 0                                 ? S_IRUSR | S_IRGRP | S_IROTH
                            : info.st_gid == static_cast<gid_t>(user) ? S_IRGRP
                                                                      : S_IROTH;
        return info.st_uid == uid || (info.st_mode & read) != 0U;
    });
#endif
}

unsigned compiles_side_by_side(unsigned jobs, std::uint64_t available, std::uint64_t each_bytes)
{
    jobs = std::max(1U, jobs);
    if (available == 0 || each_bytes == 0) {
        return jobs;
    }
    const std::uint64_t fit = std::max<std::uint64_t>(1, available / each_bytes);
    return static_cast<unsigned>(std::min<std::uint64_t>(jobs, fit));
}

namespace {

#ifdef __linux__
// A number of bytes from a file of one, such as a control group's
// memory.max; 0 for "max", none, or one too large to be a limit.
std::uint64_t bytes_in(const fs::path &file)
{
    std::ifstream in(file);
    std::uint64_t bytes = 0;
    return in >> bytes && bytes < (std::uint64_t{1} << 62U) ? bytes : 0;
}

// The least that the control groups of this process, and those above
// them, still let it take; 0 where none limits it. Version 2's, and
// version 1's memory controller where it is mounted where systems mount it.
std::uint64_t cgroup_room()
{
    std::istringstream groups(streamed("/proc/self/cgroup"));
    std::string line;
    constexpr std::uint64_t none = ~std::uint64_t{0};
    std::uint64_t room = none;
    while (std::getline(groups, line)) {
        // "0::/path", or "4:memory:/path" (the controllers may be several).
        const auto first = line.find(':');
        const auto second = line.find(':', first + 1);
        if (first == std::string::npos || second == std::string::npos) {
            continue;
        }
        const std::string controllers = "," + line.substr(first + 1, second - first - 1) + ",";
        const fs::path path = fs::path(line.substr(second + 1)).relative_path();
        fs::path root;
        const char *limit = nullptr;
        const char *usage = nullptr;
        if (line.rfind("0::", 0) == 0) {
            root = "/sys/fs/cgroup";
            limit = "memory.max";
            usage = "memory.current";
        }
        else if (controllers.find(",memory,") != std::string::npos) {
            root = "/sys/fs/cgroup/memory";
            limit = "memory.limit_in_bytes";
            usage = "memory.usage_in_bytes";
        }
        else {
            continue;
        }
        for (fs::path group = root / path;; group = group.parent_path()) {
            const std::uint64_t most = bytes_in(group / limit);
            if (most != 0) {
                const std::uint64_t used = bytes_in(group / usage);
                room = std::min(room, most > used ? most - used : 0);
            }
            if (group == root || !group.has_relative_path()) {
                break;
            }
        }
    }
    // Full: room for the one compile that always goes.
    return room == none ? 0 : std::max<std::uint64_t>(room, 1);
}
#endif

} // namespace

std::uint64_t available_memory()
{
#ifdef __linux__
    std::istringstream info(streamed("/proc/meminfo"));
    std::string line;
    std::uint64_t available = 0;
    while (std::getline(info, line)) {
        const std::string name = "MemAvailable:";
        if (line.rfind(name, 0) == 0) {
            available = std::strtoull(line.c_str() + name.size(), nullptr, 10) << 10U;
        }
    }
    const std::uint64_t room = cgroup_room();
    return room != 0 && (available == 0 || room < available) ? room : available;
#elif defined(_WIN32)
    MEMORYSTATUSEX status{};
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? status.ullAvailPhys : 0;
#else
    return 0;
#endif
}

} // namespace check
