/*
 * Checks that a file write either puts exactly the given bytes on disk or fails with a reason and
 * leaves the old content alone. Paths go in as Windows-1251 bytes, or as a QString with a switch
 * for direct writing, and the outcome is read back through QFile. The success cases share a
 * fixture with one temporary folder per test; most failure cases are table rows that one helper
 * runs, each in its own folder.
 */
#include "gui/core/file_writer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <optional>
#include <vector>

#include "elements/cp1251.h"
#include "gui/core/codec.h"

namespace {

using ledcalc::cp1251;
using namespace ledcalc::gui;

// Root passes the write checks on files and folders, so a write that a test expects to be refused
// would succeed. Access is judged by the effective id, not the real one.
bool runningAsRoot() {
  return geteuid() == 0;
}

class FileWriter : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir.isValid()); }

  // Core path (Windows-1251 bytes) of a name inside the temporary folder.
  std::string corePath(const QString& name) const { return toCp1251(dir.filePath(name)).bytes; }

  static void put(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
  }
  // nullopt stands for a file that cannot be opened, so a missing file does not compare equal to
  // an expected empty one.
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
  // Old content of 4096 bytes against 7 new ones would show a missing truncation as leftover x.
  // The last row gives its length of 6 explicitly, because the leading zero byte would otherwise
  // end the string at once.
  const Row rows[] = {
      {"new file", std::nullopt, ":10420000AB\r\n:00000001FF\r\n"},
      {"longer old file is cut", QByteArray(4096, 'x'), "short\r\n"},
      {"empty text leaves an empty file", QByteArray("old content"), ""},
      {"every byte value", std::nullopt, std::string("\0\r\n\xFF\x98\xC0", 6)},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const QString path = dir.filePath("out.txt");
    QFile::remove(path);
    if (row.old) put(path, *row.old);
    const ledcalc::WriteResult r = writeFileAtomically(toCp1251(path).bytes, row.bytes);
    EXPECT_TRUE(r.ok) << fromCp1251(r.error).toStdString();
    EXPECT_TRUE(r.error.empty());
    EXPECT_EQ(read(path), QByteArray(row.bytes.data(), static_cast<qsizetype>(row.bytes.size())));
  }
}

TEST_F(FileWriter, CyrillicNameIsTheDecodedFileName) {
  const std::string path = corePath(QString::fromUtf8("Конфигурация.txt"));
  ASSERT_TRUE(writeFileAtomically(path, "abc").ok);
  EXPECT_EQ(read(dir.filePath(QString::fromUtf8("Конфигурация.txt"))), QByteArray("abc"));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no temporary file left behind";
}

TEST_F(FileWriter, WritableFileInAFolderClosedToNewFiles) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
  const QString folder = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/out.txt";
  put(path, QByteArray(100, 'x'));
  // Read and search rights without write: no new file can be made beside out.txt or renamed over
  // it, yet out.txt itself stays writable. Success therefore means that the existing file was
  // written in place and its 100 old bytes cut to 3.
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  const auto r = writeFileAtomically(toCp1251(path).bytes, "new");
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_TRUE(r.ok) << fromCp1251(r.error).toStdString();
  EXPECT_EQ(read(path), QByteArray("new"));
}

// Replacing a file keeps its mode bits, whatever they were; a new file gets the usual ones.
TEST_F(FileWriter, ReplacedFileKeepsItsPermissions) {
  using P = QFileDevice::Permission;
  // On Unix QFile::permissions reports the current user's rights beside the owner's, so both sets
  // must be in the expected value for the equality below to hold.
  const QFileDevice::Permissions rw = P::ReadOwner | P::WriteOwner | P::ReadUser | P::WriteUser;
  struct Row {
    const char* name;
    QFileDevice::Permissions mode;
  };
  // A file newly made under the common umask 022 gets 0644, which is none of these modes, so a
  // replacement that does not carry the old mode over fails the comparison.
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
    for (bool directFallback : {true, false}) {
      const auto r = writeFileAtomicallyAt(path, "new", directFallback);
      EXPECT_TRUE(r.ok) << fromCp1251(r.error).toStdString();
      EXPECT_EQ(read(path), QByteArray("new"));
      EXPECT_EQ(QFile::permissions(path), row.mode);
    }
  }
}

TEST_F(FileWriter, WithoutDirectWriteAFolderClosedToNewFilesKeepsTheOldFile) {
  if (runningAsRoot()) GTEST_SKIP() << "permissions do not apply to root";
  const QString folder = dir.filePath("locked");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/firmware.hex";
  put(path, "old");
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner);
  // The same closed folder as in WritableFileInAFolderClosedToNewFiles, but with direct writing
  // switched off: no new file can be created there, so the call has to fail and leave the old one
  // whole.
  const auto r = writeFileAtomicallyAt(path, "new", false);
  QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(read(path), QByteArray("old"));
}

struct FailureRow {
  const char* name;
  // Prepares the case inside base; returns the path to write.
  std::function<QString(const QString& base)> setUp;
  std::function<void(const QString& base)> undo = [](const QString&) {};
};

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
    // A missing path or a folder does not open and counts as empty, both here and after the write.
    // For those rows the list of entries is what would show a change.
    const QByteArray before = oldFile.open(QIODevice::ReadOnly) ? oldFile.readAll() : QByteArray();
    oldFile.close();
    const QStringList entriesBefore = QDir(base.path()).entryList(QDir::AllEntries);

    const ledcalc::WriteResult r = writeFileAtomically(toCp1251(path).bytes, "new bytes");

    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.empty());
    QFile after(path);
    EXPECT_EQ(after.open(QIODevice::ReadOnly) ? after.readAll() : QByteArray(), before);
    EXPECT_EQ(QDir(base.path()).entryList(QDir::AllEntries), entriesBefore);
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
         // The folder stays writable, and a rename over ro.txt would need no right on the file
         // itself. The row therefore demands that the file's own mode is respected too.
         QFile::setPermissions(base + "/ro.txt", QFile::ReadOwner);
         return base + "/ro.txt";
       },
       [](const QString& base) {
         QFile::setPermissions(base + "/ro.txt", QFile::ReadOwner | QFile::WriteOwner);
       }},
      {"new file in a read-only folder",
       [](const QString& base) {
         QDir().mkdir(base + "/rofolder");
         // With no f.txt there yet, writing in place has nothing to open, so unlike the locked
         // folder that holds a writable file this case must fail.
         QFile::setPermissions(base + "/rofolder", QFile::ReadOwner | QFile::ExeOwner);
         return base + "/rofolder/f.txt";
       },
       [](const QString& base) {
         QFile::setPermissions(base + "/rofolder",
                               QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
       }},
  });
}

// Error texts come back as Windows-1251 bytes, so the expected ones are encoded the same way
// before comparing.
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

}  // namespace
