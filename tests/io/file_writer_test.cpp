/*
 * Runs the atomic file writer and the regular-file opener against real files, pipes, links, limits
 * and a small mounted disk, then looks at what is left on disk. The writer is entered at three
 * levels: writeFile returns an optional fault, writeFileAtomicallyAt turns file-name bytes into a
 * result with a Windows-1251 message, and writeFileAtomically takes a Windows-1251 path. Cases sit
 * in tables and work in temporary folders. Permissions taken away must be given back before such a
 * folder is removed, and whatever could end the process runs in a forked child.
 */
#include "io/file_writer.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <vector>

#include "elements/cp1251.h"
#include "io/codec.h"
#include "io/file_name.h"
#include "io/native_file.h"

namespace {

using ledcalc::cp1251;
using namespace ledcalc::io;

// The kernel judges file access by the effective user, and root passes over permission bits, so
// tests that rely on a refusal ask this first.
bool runningAsRoot() {
  return geteuid() == 0;
}

class FileWriter : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a folder that was not created.
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // Core path (Windows-1251 bytes) of a name inside the temporary folder.
  std::string corePath(const QString& name) const { return toCp1251(dir.filePath(name)).bytes; }

  // The file is closed, and so flushed, when f goes out of scope. A failed open ends only this
  // helper, not the test that called it.
  static void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // An absent or unreadable file gives nullopt, which stays distinct from an empty file that was
  // read.
  static std::optional<QByteArray> read(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
  }

  QTemporaryDir dir;
};

TEST_F(FileWriter, WritesExactlyTheBytes) {
  struct Row {
    const char* name;
    std::optional<QByteArray> old;
    std::string bytes;
  };
  // The old file of 4096 bytes checks that nothing of it remains behind the 7 new ones. The last
  // text is given its length, 6, because it starts with a zero byte and would otherwise end up
  // empty.
  const Row rows[] = {
      {"new file", std::nullopt, ":10420000AB\r\n:00000001FF\r\n"},
      {"longer old file is cut", QByteArray(4096, 'x'), "short\r\n"},
      {"empty text leaves an empty file", QByteArray("old content"), ""},
      {"every byte value", std::nullopt, std::string("\0\r\n\xFF\x98\xC0", 6)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = dir.filePath("out.txt");
    // The rows share one name, so the result of the row before is removed; a row without old
    // content then really starts without a file.
    QFile::remove(path);
    if (row.old) put(path, *row.old);
    const ledcalc::WriteResult r = writeFileAtomically(toCp1251(path).bytes, row.bytes);
    EXPECT_TRUE(r.ok) << fromCp1251(r.error).toStdString();
    EXPECT_TRUE(r.error.empty());
    // The expected bytes are built with an explicit length to keep embedded zeros. A file that was
    // never made reads as nullopt and fails here too.
    EXPECT_EQ(read(path), QByteArray(row.bytes.data(), static_cast<qsizetype>(row.bytes.size())));
  }
}

// The writer gets the name as Windows-1251 bytes and has to decode it; using those bytes directly
// as the file name would make a file the second lookup cannot find.
TEST_F(FileWriter, CyrillicNameIsTheDecodedFileName) {
  const std::string path = corePath(QString::fromUtf8("Конфигурация.txt"));
  ASSERT_TRUE(writeFileAtomically(path, "abc").ok);
  EXPECT_EQ(read(dir.filePath(QString::fromUtf8("Конфигурация.txt"))), QByteArray("abc"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

// No temporary file can be made here, so the write succeeds only by rewriting the old file in
// place. Going from 100 bytes to 3 also shows that the rest is cut off.
TEST_F(FileWriter, WritableFileInAFolderClosedToNewFiles) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
  const QString folder = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/out.txt";
  put(path, QByteArray(100, 'x'));
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  const auto r = writeFileAtomically(toCp1251(path).bytes, "new");
  // Restored before the checks, so the folder can be cleaned up whatever they find.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(r.ok) << fromCp1251(r.error).toStdString();
  EXPECT_EQ(read(path), QByteArray("new"));
}

// Replacing a file keeps its mode bits, whatever they were; a new file gets the usual ones.
TEST_F(FileWriter, ReplacedFileKeepsItsPermissions) {
  using P = QFileDevice::Permission;
  // For a file of the current user, QFile::permissions reports the owner's bits a second time as
  // user bits. Both sets are needed for the later comparison to be equal.
  const QFileDevice::Permissions rw = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
  struct Row {
    const char* name;
    QFileDevice::Permissions mode;
  };
  const Row rows[] = {
      {"0640", rw | P::ReadGroup},
      {"0755",
       rw | P::ExeOwner | P::ExeUser | P::ReadGroup | P::ExeGroup | P::ReadOther | P::ExeOther},
      {"0600", rw},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = dir.filePath("firmware.hex");
    QFile::remove(path);
    put(path, "old");
    ASSERT_TRUE(QFile::setPermissions(path, row.mode));
    // The second pass replaces the file the first one left, so the mode also has to survive two
    // writes in a row.
    for (bool directFallback : {true, false}) {
      const auto r = writeFileAtomicallyAt(pathBytes(path), "new", directFallback);
      EXPECT_TRUE(r.ok) << fromCp1251(r.error).toStdString();
      EXPECT_EQ(read(path), QByteArray("new"));
      EXPECT_EQ(QFile::permissions(path), row.mode);
    }
  }
}

// The same closed folder as in the test of the in-place write, but with that fallback turned off:
// the write must fail, although the file itself is writable, and leave the old content.
TEST_F(FileWriter, WithoutDirectWriteAFolderClosedToNewFilesKeepsTheOldFile) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
  const QString folder = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/firmware.hex";
  put(path, "old");
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  const auto r = writeFileAtomicallyAt(pathBytes(path), "new", false);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(read(path), QByteArray("old"));
}

// One way for a write to fail. setUp builds the situation and returns the target path; undo gives
// back what setUp took away, and does nothing unless a row sets it.
struct FailureRow {
  const char* name;
  // Prepares the case inside base; returns the path to write.
  std::function<QString(const QString& base)> setUp;
  std::function<void(const QString& base)> undo = [](const QString&) {};
};

// The same helper for tests without the FileWriter fixture; inside the fixture its own put hides
// this one.
void put(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

const QByteArray kOld("old content that must survive");

// Each failure gives a reason and leaves what was there as it was, with no stray file.
void expectFailuresKeepOldFiles(const std::vector<FailureRow>& rows) {
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir base;
    const QString path = row.setUp(base.path());
    QFile oldFile(path);
    // A target that cannot be opened, such as a folder or a missing file, counts as empty both
    // before and after, so one comparison serves each kind of row.
    const QByteArray before = oldFile.open(QIODevice::ReadOnly) ? oldFile.readAll() : QByteArray();
    oldFile.close();
    const QStringList entriesBefore = QDir(base.path()).entryList(QDir::AllEntries);

    const ledcalc::WriteResult r = writeFileAtomically(toCp1251(path).bytes, "new bytes");

    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    QFile after(path);
    EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), before);
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries), entriesBefore);
    // Undone only after the checks, which look at the state the failed write left, and before base
    // goes out of scope and removes its content.
    row.undo(base.path());
  }
}

TEST(FileWriterFailure, KeepsTheOldFile) {
  expectFailuresKeepOldFiles({
      {"missing folder", [](const QString& base) { return base + "/no such folder/f.txt"; }},
      {"a folder in the way",
       [](const QString& base) {
         QDir().mkpath(base + "/taken");
         put(base + "/taken/inside.txt", kOld);
         return base + "/taken";
       }},
      {"a file where the folder should be",
       [](const QString& base) {
         put(base + "/plain", kOld);
         return base + "/plain/f.txt";
       }},
  });
}

TEST(FileWriterFailure, PermissionsKeepTheOldFile) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
  expectFailuresKeepOldFiles({
      {"read-only file",
       [](const QString& base) {
         put(base + "/ro.txt", kOld);
         // The folder stays writable, so renaming a new file over this one would work. The writer
         // has to refuse because of the file's own missing write permission.
         QFile::setPermissions(base + "/ro.txt", QFile::ReadOwner);
         return base + "/ro.txt";
       },
       [](const QString& base) {
         QFile::setPermissions(base + "/ro.txt", QFile::ReadOwner | QFile::WriteOwner);
       }},
      {"new file in a read-only folder",
       [](const QString& base) {
         QDir().mkdir(base + "/rofolder");
         QFile::setPermissions(base + "/rofolder", QFile::ReadOwner | QFile::ExeOwner);
         return base + "/rofolder/f.txt";
       },
       [](const QString& base) {
         QFile::setPermissions(base + "/rofolder",
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
       }},
  });
}

// The temporary files in folder, which a finished or ended write never leaves.
QStringList temporaries(const QString& folder) {
  // The names begin with a dot, so without QDir::Hidden this list would be empty whatever is
  // there.
  return QDir(folder).entryList({".ledcalc-*.tmp"}, QDir::Files | QDir::Hidden);
}

// One signal sent in the middle of a write. The defaults describe the plain case: no handler of
// its own, death by the signal, old file kept.
struct SignalRow {
  const char* name;
  int signal;
  // Set in the writing process before it writes; what the program does with the signal.
  void (*before)() = [] {};
  // How the writing process ends: killed by signal, or exited with exitCode.
  bool killed = true;
  int exitCode = 0;
  bool replaced = false;  // the target holds the new bytes
};

void ignorePipe() {
  signal(SIGPIPE, SIG_IGN);
}
void ownTermHandler() {
  // _exit may be called from a signal handler. Its code 7 proves that this handler ran, and since
  // it ends the process at once, the temporary file must already be gone by then.
  signal(SIGTERM, [](int) { _exit(7); });
}

// A signal that ends the process while the temporary file is being written removes it, then ends
// the process as the signal's own action would, and the old file stays.
TEST(FileWriterSignal, EndingSignalRemovesTheTemporaryFile) {
  const SignalRow rows[] = {
      {"TERM", SIGTERM},
      {"HUP", SIGHUP},
      {"INT", SIGINT},
      {"PIPE", SIGPIPE},
      {"the program's own TERM handler still runs", SIGTERM, ownTermHandler, false, 7},
      {"an ignored signal stays ignored", SIGPIPE, ignorePipe, false, 0, true},
  };
  // 128 << 20 is 134217728 bytes, enough for the write to take a while, so the parent can notice
  // the temporary file and send the signal before the write is over.
  const std::string big(128u << 20, 'x');
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    QTemporaryDir dir;
    const QString path = dir.filePath("firmware.hex");
    put(path, kOld);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      row.before();
      // _exit skips destructors, so the child does not remove the temporary folder the parent
      // still checks. Code 0 means that the write succeeded, which the row with the ignored signal
      // expects.
      _exit(writeFile(pathBytes(path), big) ? 1 : 0);
    }
    bool seen = false;
    // Polls until the temporary file shows that writing has begun. The waits add up to at most
    // 20000 times 500 microseconds, or 10 seconds.
    for (int wait = 0; wait < 20000 && !seen; ++wait) {
      seen = !temporaries(dir.path()).isEmpty();
      if (!seen) usleep(500);
    }
    ASSERT_TRUE(seen) << "the write never started";
    kill(child, row.signal);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (row.killed) {
      // The process must die of the signal itself: a parent such as a shell can tell that from an
      // ordinary exit with an error code.
      ASSERT_TRUE(WIFSIGNALED(status));
      EXPECT_EQ(WTERMSIG(status), row.signal);
    } else {
      ASSERT_TRUE(WIFEXITED(status));
      EXPECT_EQ(WEXITSTATUS(status), row.exitCode);
    }
    EXPECT_EQ(temporaries(dir.path()), QStringList());
    QFile target(path);
    ASSERT_TRUE(target.open(QIODevice::ReadOnly));
    // An ignored signal must not disturb the write, so here the new content has replaced the old.
    // The size is enough to tell the two apart without reading it all.
    if (row.replaced)
      EXPECT_EQ(target.size(), static_cast<qint64>(big.size()));
    else
      EXPECT_EQ(target.readAll(), kOld);
  }
}

// Once a write is over the signals act as before it.
TEST(FileWriterSignal, ActionsArePutBackAfterTheWrite) {
  QTemporaryDir dir;
  struct sigaction before[4], after[4];
  const int endings[] = {SIGTERM, SIGHUP, SIGINT, SIGPIPE};
  // A null new action makes sigaction only report the current one, so taking this record changes
  // nothing.
  for (int i = 0; i < 4; ++i) sigaction(endings[i], nullptr, &before[i]);
  ASSERT_EQ(writeFile(pathBytes(dir.filePath("f.txt")), "bytes"), std::nullopt);
  for (int i = 0; i < 4; ++i) {
    sigaction(endings[i], nullptr, &after[i]);
    EXPECT_EQ(after[i].sa_handler, before[i].sa_handler) << endings[i];
  }
}

// Each message is compared in full, as Windows-1251 bytes. The empty name is a case of its own and
// must be refused instead of being taken for some folder.
TEST(FileWriterReasons, AreRussianAndNameTheCause) {
  QTemporaryDir dir;
  const auto missing = writeFileAtomically(toCp1251(dir.filePath("x/y.txt")).bytes, "a");
  EXPECT_EQ(missing.error, cp1251("Папка для файла не найдена."));
  const auto folder = writeFileAtomically(toCp1251(dir.path()).bytes, "a");
  EXPECT_EQ(folder.error, cp1251("На этом месте папка, а не файл."));
  const auto empty = writeFileAtomically(std::string(), "a");
  EXPECT_FALSE(empty.ok);
  EXPECT_EQ(empty.error, cp1251("Не задано имя файла."));
}

// The file system's view of a path, without following a last symbolic link.
struct Entry {
  mode_t mode = 0;  // 0: nothing there
  uid_t uid = 0;
  gid_t gid = 0;
};
Entry entryAt(const QByteArray& path) {
  struct stat st {};
  // lstat describes a link itself, not its target, so a link replaced by a file would show. A
  // failed call gives an Entry with mode 0.
  if (lstat(path.constData(), &st) != 0) return {};
  return {st.st_mode, st.st_uid, st.st_gid};
}

// Takes the path as raw bytes. A missing file gives an empty string, which cannot pass for old or
// new content, as neither is empty.
std::string contentOf(const QByteArray& path) {
  std::ifstream f(path.toStdString(), std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Longer than the size limit of 2048 used below, so a write of it has to fail part of the way.
const std::string kBigger(4096, 'n');

// Runs fn in a child process with the file size limited to limit bytes and SIGXFSZ left at its
// default (ending the process), so the writer must keep the signal away itself; returns what fn
// returned, or -1 when the child died.
int withSizeLimit(rlim_t limit, const std::function<int()>& fn) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The child may have inherited an ignored SIGXFSZ, which would hide a writer that does not
    // deal with the signal.
    signal(SIGXFSZ, SIG_DFL);
    rlimit r{limit, limit};
    // The limit holds for this child alone, so the parent can still write files of any size. It is
    // set last, just before fn runs.
    setrlimit(RLIMIT_FSIZE, &r);
    _exit(fn());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  // An exit status carries 8 bits, so fn has to return a value from 0 to 255; -1 is then free to
  // mean that a signal ended the child.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// A write that the disk or a limit cuts short is reported and leaves the old file and the folder
// as they were, whether the file is replaced or written in place.
TEST(FileWriterShortDisk, SizeLimitKeepsTheOldFile) {
  struct Row {
    const char* name;
    bool oldFile;
    bool closedFolder;  // forces the write in place; not for root
  };
  const Row rows[] = {
      {"replacing a file", true, false},
      {"a new file", false, false},
      {"in place in a folder closed to new files", true, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Only this row depends on permissions, so root passes over it and still runs the others.
    if (row.closedFolder && runningAsRoot()) continue;
    QTemporaryDir base;
    const QString path = base.filePath("firmware.hex");
    if (row.oldFile) put(path, kOld);
    if (row.closedFolder) QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::ExeOwner);
    const int answer = withSizeLimit(2048, [&] {
      const auto fault = writeFile(pathBytes(path), kBigger);
      // The child can hand back only a number, so the outcome is coded: the expected fault gives
      // 0, any other fault 2, and no fault at all 1.
      return fault == WriteFault::SizeLimit ? 0 : fault ? 2 : 1;
    });
    // The folder is reopened for its later removal, also for rows that never closed it, where this
    // changes nothing of interest.
    QFile::setPermissions(base.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(answer, 0) << "0: the size limit reported, 1: success claimed, 2: another fault, "
                            "-1: the process was ended";
    // Listed with hidden files: an old file stays alone, and a failed new file leaves the folder
    // empty.
    EXPECT_EQ(QDir(base.path()).entryList(QDir::Files | QDir::Hidden),
              row.oldFile ? QStringList{"firmware.hex"} : QStringList{});
    if (row.oldFile) {
      // In the in-place row the old file is itself the target, so it must hold its full old
      // content after the failed write, not a part of the new.
      EXPECT_EQ(contentOf(QFile::encodeName(path)), kOld.toStdString());
    }
  }
}

// A small tmpfs filled to the last page: needs root and a system that lets the test mount.
TEST(FileWriterShortDisk, FullDiskKeepsTheOldFile) {
  if (!runningAsRoot()) GTEST_SKIP() << "mounting needs root";
  QTemporaryDir mountPoint;
  const QByteArray at = QFile::encodeName(mountPoint.path());
  // Even root may be forbidden to mount, for instance in a container, so a refusal skips the test
  // instead of failing it.
  if (mount("tmpfs", at.constData(), "tmpfs", 0, "size=64k") != 0)
    GTEST_SKIP() << "cannot mount a tmpfs here";
  const QString old = mountPoint.filePath("board.ledcalc");
  // The old file is written before the filler takes the rest of the space.
  put(old, kOld);
  {
    std::ofstream filler(at.toStdString() + "/filler", std::ios::binary);
    const std::string block(4096, 'f');
    // 64 blocks of 4096 bytes are four times the 64 KiB of the disk, so space runs out before the
    // loop does. The flush after each block makes the stream notice the failure, which ends the
    // loop.
    for (int i = 0; i < 64 && filler; ++i) filler.write(block.data(), block.size()), filler.flush();
  }
  struct Row {
    const char* name;
    QString path;
    bool directWriteFallback;
  };
  const Row rows[] = {
      {"replacing a configuration", old, true},
      {"replacing a firmware", old, false},
      {"a new file", mountPoint.filePath("new.hex"), true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The write needs space the disk no longer has. NoSpace must come back whether or not writing
    // in place is allowed, and the old file stays whole either way.
    EXPECT_EQ(writeFile(pathBytes(row.path), kBigger, row.directWriteFallback),
              WriteFault::NoSpace);
    EXPECT_EQ(contentOf(QFile::encodeName(old)), kOld.toStdString());
    EXPECT_EQ(QDir(mountPoint.path()).entryList(QDir::Files | QDir::Hidden),
              (QStringList{"board.ledcalc", "filler"}));
  }
  const auto r = writeFileAtomicallyAt(pathBytes(old), kBigger);
  EXPECT_EQ(r.error, cp1251("Нет места на диске."));
  // Unmounted before mountPoint is destroyed, since a folder with something mounted on it cannot
  // be removed.
  umount(at.constData());
}

// The replacement keeps the old file's mode bits exactly, special bits included, and as root its
// owner and group.
TEST_F(FileWriter, ReplacedFileKeepsModeOwnerAndGroup) {
  struct Row {
    const char* name;
    mode_t mode;
    bool rootOnly;  // a write-protected file is refused to anyone else
  };
  const Row rows[] = {
      {"0444", 0444, true},           {"0400", 0400, true},     {"set-user-ID", 04755, false},
      {"set-group-ID", 02750, false}, {"sticky", 01644, false}, {"0604", 0604, false},
  };
  const QByteArray path = QFile::encodeName(dir.filePath("firmware.hex"));
  const bool root = runningAsRoot();
  // As root the file belongs to someone else, as after sudo.
  const uid_t uid = root ? 4242 : geteuid();
  const gid_t gid = root ? 4343 : getegid();
  for (const auto& row : rows) {
    if (row.rootOnly && !root) continue;
    for (bool directFallback : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (directFallback ? "" : ", never in place"));
      // Each round starts from a new file, so neither mode nor owner can be left over from the
      // round before.
      unlink(path.constData());
      put(QFile::decodeName(path), "old");
      // The owner is set before the mode because chown may clear the set-user-ID and set-group-ID
      // bits; the other way round, 04755 could turn into 0755 before the writer is even called.
      ASSERT_EQ(chown(path.constData(), uid, gid), 0);
      ASSERT_EQ(chmod(path.constData(), row.mode), 0);
      EXPECT_EQ(writeFile(path.toStdString(), "new", directFallback), std::nullopt);
      const Entry e = entryAt(path);
      // The mask 07777 drops the file type from st_mode and keeps the permission bits along with
      // set-user-ID, set-group-ID and sticky.
      EXPECT_EQ(e.mode & 07777, row.mode);
      EXPECT_EQ(e.uid, uid);
      EXPECT_EQ(e.gid, gid);
      EXPECT_EQ(contentOf(path), "new");
    }
  }
}

TEST_F(FileWriter, SymbolicLinkIsWrittenThrough) {
  const QByteArray real = QFile::encodeName(dir.filePath("real.hex"));
  const QByteArray link = QFile::encodeName(dir.filePath("link.hex"));
  put(QFile::decodeName(real), "old");
  // The link's target is relative and is resolved from the link's own folder, not from the working
  // directory, so the writer has to follow it the same way.
  ASSERT_EQ(symlink("real.hex", link.constData()), 0);
  EXPECT_EQ(writeFile(link.toStdString(), "new"), std::nullopt);
  // Renaming a new file over the link's name would leave a regular file here and the old text in
  // real.hex.
  EXPECT_TRUE(S_ISLNK(entryAt(link).mode));
  EXPECT_EQ(contentOf(real), "new");
}

// A target that is no regular file is refused before anything is opened, and stays what it was:
// writing would block on a pipe, and replacing would swap a device, or the log that /dev/stdout
// stands for, for a new file.
TEST_F(FileWriter, TargetsThatAreNoFilesAreRefused) {
  const QByteArray log = QFile::encodeName(dir.filePath("build.log"));
  put(QFile::decodeName(log), "earlier lines\n");
  // Held open for appending, as a shell does for output redirected to a log. A row below points a
  // link at this descriptor through /proc/self/fd.
  const int appending = open(log.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(appending, 0);
  struct Row {
    const char* name;
    std::function<bool(const QByteArray& path)> make;  // false: cannot be made here
    WriteFault fault;
  };
  const Row rows[] = {
      {"a pipe without a reader",
       [](const QByteArray& p) { return mkfifo(p.constData(), 0644) == 0; },
       WriteFault::NotRegular},
      {"a character device (root)",
       [](const QByteArray& p) { return mknod(p.constData(), S_IFCHR | 0666, makedev(1, 3)) == 0; },
       WriteFault::NotRegular},
      {"a link to a pipe",
       [](const QByteArray& p) {
         return mkfifo((p + ".fifo").constData(), 0644) == 0 &&
                symlink((p + ".fifo").constData(), p.constData()) == 0;
       },
       WriteFault::NotRegular},
      {"a link to an open stream, as /dev/stdout is",
       [&](const QByteArray& p) {
         // The link leads to a regular file in the end, yet the fault expected is OpenStream: the
         // way through an open descriptor decides, not the type of what is behind it.
         return symlink(("/proc/self/fd/" + QByteArray::number(appending)).constData(),
                        p.constData()) == 0;
       },
       WriteFault::OpenStream},
      {"a loop of links",
       [](const QByteArray& p) {
         // Two links that point at each other, so following them never reaches a file.
         return symlink((p + ".b").constData(), p.constData()) == 0 &&
                symlink(p.constData(), (p + ".b").constData()) == 0;
       },
       WriteFault::TooManyLinks},
      {"a name longer than the folder allows", [](const QByteArray& p) { return p.size() > 0; },
       WriteFault::NameTooLong},
  };
  int n = 0;
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // Each row gets its own name, t1, t2 and so on, so what one row leaves in the folder cannot
    // get in the way of the next.
    QByteArray path = QFile::encodeName(dir.filePath("t" + QString::number(++n)));
    // NAME_MAX is 255 on Linux, so the last part of the path, "t6" and 255 letters, has 257 bytes.
    // That row makes nothing on disk; the name alone has to be refused.
    if (row.fault == WriteFault::NameTooLong) path += QByteArray(NAME_MAX, 'x');
    // Making the device needs root, so without it that row is passed over.
    if (!row.make(path)) continue;
    const Entry before = entryAt(path);
    // QDir::System is needed for pipes, devices and broken links to be listed at all.
    const QStringList entries = QDir(dir.path()).entryList(QDir::AllEntries | QDir::System);
    // The check on its own and the full write must agree on the fault, with and without the
    // in-place fallback.
    EXPECT_EQ(targetFault(path.toStdString()), row.fault);
    for (bool directFallback : {true, false})
      EXPECT_EQ(writeFile(path.toStdString(), "new", directFallback), row.fault);
    EXPECT_EQ(entryAt(path).mode, before.mode);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System), entries);
  }
  close(appending);
  // Refusing the stream must also leave its log untouched, neither cut nor added to.
  EXPECT_EQ(contentOf(log), "earlier lines\n");
}

// Names whose bytes are no UTF-8 come back byte for byte, so the file made is the one named.
TEST(FileNameBytes, RoundTrip) {
  struct Row {
    const char* name;
    std::string bytes;
    bool utf8;
  };
  // The invalid rows are ones a lax decoder might accept: C0 AF would decode to "/", ED A0 80 to
  // the surrogate U+D800, and F4 90 80 80 to U+110000, one past the last code point. The overlong
  // string is split in two because b is a hex digit and would be read as part of the escape \xAF.
  const Row rows[] = {
      {"ASCII", "board.ledcalc", true},
      {"Cyrillic UTF-8", "\xD0\xBF\xD0\xBB\xD0\xB0\xD1\x82\xD0\xB0.hex", true},
      {"four-byte UTF-8", "\xF0\x9F\x94\x8B.hex", true},
      {"Latin-1 byte", "conf\xE9.ledcalc", false},
      {"Windows-1251 bytes", "\xEF\xEB\xE0\xF2\xE0.hex", false},
      {"sequence cut at the end", "fw\xD0", false},
      {"overlong slash",
       "a\xC0\xAF"
       "b",
       false},
      {"encoded surrogate", "\xED\xA0\x80", false},
      {"above U+10FFFF", "\xF4\x90\x80\x80", false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString name = fileNameFromBytes(row.bytes);
    // Usual decoding puts U+FFFD in place of bad bytes, after which the original name cannot be
    // recovered; this comparison requires that nothing is lost.
    EXPECT_EQ(fileNameBytes(name).toStdString(), row.bytes);
    if (row.utf8) {
      // Valid UTF-8 must become the ordinary text, so that names of this kind can be shown and
      // compared as usual.
      EXPECT_EQ(name, QString::fromStdString(row.bytes));
    }
  }
}

TEST_F(FileWriter, NameThatIsNoUtf8IsWrittenAndReadByItsBytes) {
  const std::string bytes = QFile::encodeName(dir.path()).toStdString() + "/conf\xE9.ledcalc";
  const QString name = fileNameFromBytes(bytes);
  EXPECT_EQ(writeFile(pathBytes(name), "abc"), std::nullopt);
  std::vector<std::string> names;
  // Listed through std::filesystem, which returns the names as the bytes on disk, without a
  // conversion by Qt that could change E9.
  for (const auto& e :
       std::filesystem::directory_iterator(QFile::encodeName(dir.path()).toStdString()))
    names.push_back(e.path().filename().string());
  EXPECT_EQ(names, std::vector<std::string>{"conf\xE9.ledcalc"});
  EXPECT_EQ(contentOf(QByteArray::fromStdString(bytes)), "abc");
  const auto opened = openRegularFile(pathBytes(name));
  ASSERT_TRUE(std::holds_alternative<int>(opened));
  // On success the variant holds an open descriptor, which the caller has to close.
  close(std::get<int>(opened));
  unlink(bytes.c_str());  // which QTemporaryDir could not name
}

// An ordinary open for reading would wait on this pipe until a writer came, so the test also hangs
// if the opener blocks instead of refusing.
TEST_F(FileWriter, OpenForReadingRefusesWhatIsNoRegularFile) {
  const QByteArray fifo = QFile::encodeName(dir.filePath("pipe"));
  ASSERT_EQ(mkfifo(fifo.constData(), 0644), 0);
  using Kind = ReadRefusal::Kind;
  struct Row {
    const char* name;
    QString path;
    Kind kind;
  };
  const Row rows[] = {
      {"pipe without a writer", QFile::decodeName(fifo), Kind::NotRegular},
      {"folder", dir.path(), Kind::Folder},
      {"missing", dir.filePath("none"), Kind::Missing},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto opened = openRegularFile(pathBytes(row.path));
    // Fatal on purpose: std::get below throws when the variant holds a descriptor instead of a
    // refusal.
    ASSERT_TRUE(std::holds_alternative<ReadRefusal>(opened));
    EXPECT_EQ(std::get<ReadRefusal>(opened).kind, row.kind);
  }
}

}  // namespace
