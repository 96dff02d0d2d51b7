// The box: its users, its area, and the sentence that says how the
// programs were confined.
#include "sandbox/box.hpp"

#include "sandbox/sweep.hpp"

#include "base/files.hpp"
#include "base/messages.hpp"
#include "sandbox/bubblewrap.hpp"
#include "sandbox/process.hpp"
#include "sandbox/tree.hpp"

#include <algorithm>
#include <cstdlib>

#ifndef _WIN32
#include "sandbox/box_users.hpp"

#include <sys/stat.h>
#include <unistd.h>
#endif

namespace check {
namespace fs = std::filesystem;

#ifndef _WIN32
namespace {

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

} // namespace
#endif

Box::Box(Box &&other) noexcept
    : bwrap(std::move(other.bwrap)), box_users(other.box_users), own_namespace(other.own_namespace),
      read_only_host(other.read_only_host), wine(other.wine), why_not(other.why_not),
      why_not_detail(std::move(other.why_not_detail)), work(std::move(other.work)),
      area(std::move(other.area)), own_area(other.own_area), users(std::move(other.users)),
      locks(std::move(other.locks)), slots(other.slots)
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
    // processes first, so that none makes more. The users side by side:
    // each waits on processes of its own.
    side_by_side(users.size(), [this](std::size_t i) { end_processes_of(users[i]); });
    if (!work.empty()) {
        sweep_folder_of(users, work);
    }
    side_by_side(locks.size(), [this](std::size_t i) {
        sweep_files_of(users[i], nullptr);
        remove_ipc_of(users[i]);
        clear_keys_of(users[i]);
    });
    for (const int lock : locks) {
        ::close(lock);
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
    box.read_only_host = box.bwrap.empty() && box.own_namespace && host_read_only_works();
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
        if (!take_users(2 * box.slots + 1, next, box.users, box.locks)) {
            throw std::runtime_error(
                say(language, texts::no_free_user,
                    {std::to_string(first_user), std::to_string(first_user + users_in_range - 1)}));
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

std::string confinement_short(const Box &box, Language language)
{
#ifdef _WIN32
    (void)box;
    return say(language, texts::limits_held_short);
#else
    return !box.bwrap.empty() && filter_state().on ? say(language, texts::confined_short) : "";
#endif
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

} // namespace check
