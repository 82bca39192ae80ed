// Configuration files over the real main scheme: what is saved opens to the same fields and
// outputs, and every kind of bad file is refused with its message and no field changed.
#include "io/config_file.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>
#include <map>

#include "elements/cp1251.h"
#include "io/codec.h"
#include "io/file_name.h"
#include "io/native_file.h"
#include "shell/configuration.h"
#include "support/recording_platform.h"
#include "support/unprivileged.h"
#include "text/texts.h"

namespace {

using ledcalc::cp1251;
using ledcalc::testing::RecordingPlatform;
using namespace ledcalc::shell;
using namespace ledcalc::io;

// A started scheme after its start-up calculation, as a user finds it.
struct Started {
  // The platform must stay declared above the form: the form is built with a reference to it, and
  // members are built top down and destroyed bottom up, so the platform outlives the form.
  RecordingPlatform platform;
  MainForm form{platform, "www.example.org"};
  Started() {
    form.start();
    // The start-up calculation hangs on the platform's timer, so it is fired by hand, and only
    // after start(). Outputs compared later are then those of a finished calculation.
    platform.fireTimer();
  }
};

// Everything the window shows, control by control.
std::map<std::string, std::string> shown(MainForm& form) {
  // Keyed by control name, so two windows compare with one == and a failure prints the entries
  // that differ.
  std::map<std::string, std::string> all;
  for (Control* c : form.controls()) {
    // Visibility is part of the state: a field holding 0.5 gives "shown 0.5" or "hidden 0.5", so a
    // control that only appears or vanishes counts as a difference too.
    std::string state = c->visible() ? "shown " : "hidden ";
    switch (c->kind()) {
      case ControlKind::Field:
        state += static_cast<FieldControl*>(c)->text();
        break;
      case ControlKind::Combo:
        state += std::to_string(static_cast<ComboControl*>(c)->selected());
        break;
      case ControlKind::Memo:
        state += static_cast<MemoControl*>(c)->text();
        break;
      // Other kinds of control add no content, and only their visibility is compared.
      default:
        break;
    }
    all[c->name()] = state;
  }
  // The hex lines are gathered under one key of their own. With no lines the key is absent, which
  // also differs from a window that has some.
  for (const auto& line : form.hexLines().lines()) all["hex"] += line + "\n";
  return all;
}

// One round trip: edit changes a started form before it is saved under fileName. The name becomes
// part of the test's name, so it may hold only letters, digits and underscores.
struct RoundTrip {
  const char* name;
  std::function<void(MainForm&)> edit;
  const char* fileName;
};

class ConfigRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

// Saves one edited form, opens the file in a second form that never saw the edits, and compares
// the two. The file is the only way for a value to travel between them.
TEST_P(ConfigRoundTrip, OpensToTheSameFieldsAndOutputs) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath(QString::fromUtf8(GetParam().fileName));

  Started saved;
  GetParam().edit(saved.form);
  ASSERT_EQ(saveConfiguration(pathBytes(path), saved.form), std::nullopt);

  Started opened;
  const auto problem = openConfiguration(pathBytes(path), opened.form);
  // The message is read only when the assertion fails, which is when problem holds a value; on
  // success the empty optional is not touched.
  ASSERT_EQ(problem, std::nullopt) << problem->message;
  // The captured configuration covers what is stored in the file; the comparison after it adds
  // outputs and visibility, so it also shows that opening recalculated the results.
  EXPECT_EQ(captureConfiguration(opened.form), captureConfiguration(saved.form));
  EXPECT_EQ(shown(opened.form), shown(saved.form));

  // A second, unrelated JSON parser reads the file, so a mistake shared by the project's own
  // writer and reader cannot hide. The tool exits with a code other than 0 on bad JSON. python3
  // has to be installed, since waitForFinished also returns false when the program cannot start.
  QProcess tool;
  tool.start("python3", {"-m", "json.tool", path});
  ASSERT_TRUE(tool.waitForFinished(30000));
  EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
}

// Puts text into a field by way of userEdit, converted from UTF-8 to Windows-1251 bytes. The name
// must be that of a FieldControl on the form, because the result of find is cast and used without
// a check.
void setField(MainForm& form, const char* name, const char* utf8) {
  userEdit(*static_cast<FieldControl*>(form.find(name)), cp1251(utf8));
}

INSTANTIATE_TEST_SUITE_P(
    ConfigFile, ConfigRoundTrip,
    ::testing::Values(
        RoundTrip{"Defaults", [](MainForm&) {}, "board.ledcalc"},
        RoundTrip{"EditedValues",
                  [](MainForm& f) {
                    setField(f, "uinField3", "1.6");
                    setField(f, "uinField12", "4.9");
                    setField(f, "rUpperField", "4.7");
                    setField(f, "rLowerField", "10");
                    setField(f, "vrefField", "4.096");
                    f.filterCombo().select(4);
                    // The text is kept as typed: the saved and reopened field must hold "$1F4"
                    // again, not a converted number.
                    setField(f, "peakTimeField", "$1F4");
                  },
                  "edited.ledcalc"},
        RoundTrip{"IncompleteEntries",
                  [](MainForm& f) {
                    // Entries broken off in the middle of typing. No JSON number could hold "-" or
                    // "2.5e", so these cases need the fields to be stored as text and put back
                    // unchanged.
                    setField(f, "uinField2", "-");
                    setField(f, "uinField5", "2.5e");
                    setField(f, "rUpperField", "+");
                    setField(f, "peakTimeField", "0x");
                  },
                  "incomplete.ledcalc"},
        // The fields take only numbers; a name outside ASCII is where other text can be.
        RoundTrip{"NonAsciiFileName", [](MainForm& f) { setField(f, "uinField1", "0.45"); },
                  "плата Б.ledcalc"}),
    [](const auto& info) { return std::string(info.param.name); });

// The text written is the one QJsonDocument writes for the same fields, as saved files always were.
TEST(ConfigFile, SavedTextIsQtsIndentedJson) {
  Started s;
  setField(s.form, "uinField2", "-");
  setField(s.form, "vrefField", "4.096");
  s.form.filterCombo().select(5);
  // Whole and fractional values are mixed because Qt writes the double 2 as 2, without a decimal
  // point, while 0.25 keeps its fraction; the formatter has to match both.
  s.form.tolerances().values = {0.5, 2, 0.25, 4.7};
  const Configuration config = captureConfiguration(s.form);
  // QJsonObject keeps its keys sorted, so the order of the inserts below has no effect on the
  // text. The formatter under test has to write its keys in that same sorted order.
  QJsonObject object;
  object.insert("format", QString::fromLatin1(kConfigFormat));
  object.insert("version", kConfigVersion);
  // The texts run parallel to kConfigFields: texts[i] belongs to the field named by
  // kConfigFields[i].
  for (std::size_t i = 0; i < kConfigFields.size(); ++i)
    object.insert(QString::fromStdString(std::string(nameOf(kConfigFields[i]))),
                  fromCp1251(config.texts[i]));
  object.insert("filterCombo", config.filter);
  for (const auto& setting : ledcalc::design::kSettings)
    object.insert(setting.key, config.tolerances[setting.setting]);
  // Compared byte for byte, so indentation, key order, escapes and the final line break count as
  // well.
  EXPECT_EQ(QByteArray::fromStdString(formatConfiguration(config)),
            QJsonDocument(object).toJson(QJsonDocument::Indented));
}

// ---- Bad files ---------------------------------------------------------------------------------

QJsonObject validObject() {
  // The object comes from the real formatter and a started form, so a bad file made from it
  // differs from a good one only by the change a case applies.
  Started s;
  return QJsonDocument::fromJson(
             QByteArray::fromStdString(formatConfiguration(captureConfiguration(s.form))))
      .object();
}

// Applies one change to a fresh valid object and returns its JSON text. Each call starts anew, so
// no change reaches another case.
QByteArray with(const std::function<void(QJsonObject&)>& change) {
  QJsonObject o = validObject();
  change(o);
  return QJsonDocument(o).toJson();
}

struct BadFile {
  const char* name;
  std::function<QByteArray()> bytes;  // written to the file; unset: a folder stands there
  const char* says;                   // part of the message, besides the file's name
};

class ConfigBadFile : public ::testing::TestWithParam<BadFile> {};

// Puts the bad file in place, moves a form away from its defaults, and takes its state before and
// after the refused opening. A load that applied some fields before meeting the bad one would show
// in that comparison.
TEST_P(ConfigBadFile, IsRefusedWithItsMessageAndNoFieldChanges) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString path = dir.filePath("bad.ledcalc");
  // An empty std::function tests as false, which is how the Folder case, with nullptr for bytes,
  // gets a folder instead of a file.
  if (GetParam().bytes) {
    // The file is closed at the end of this block, which flushes its bytes before
    // openConfiguration reads them.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().bytes());
  } else {
    ASSERT_TRUE(QDir(dir.path()).mkdir("bad.ledcalc"));
  }

  Started s;
  setField(s.form, "uinField7", "3.4");  // fields not at their defaults stay as they are too
  s.form.filterCombo().select(3);
  const auto before = shown(s.form);
  // The problem has to be returned, not shown: the number of message boxes must not grow. It is
  // compared with the count after start-up, so boxes from before do not matter.
  const std::size_t boxes = s.platform.boxes.size();
  const auto problem = openConfiguration(pathBytes(path), s.form);
  ASSERT_TRUE(problem.has_value());
  const std::string message = problem->message;
  EXPECT_NE(message.find("bad.ledcalc"), std::string::npos) << message;
  EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
  EXPECT_EQ(message.find('\n'), std::string::npos) << "one line";
  EXPECT_EQ(shown(s.form), before);
  EXPECT_EQ(s.platform.boxes.size(), boxes);
}

INSTANTIATE_TEST_SUITE_P(
    ConfigFile, ConfigBadFile,
    ::testing::Values(
        BadFile{"NotJson", [] { return QByteArray("uinField1 = 0.5\n"); }, "не JSON"},
        BadFile{"Truncated", [] { return with([](QJsonObject&) {}).left(60); }, "не JSON"},
        BadFile{"NotAnObject", [] { return QByteArray("[1, 2]"); }, "не JSON-объект"},
        BadFile{"WrongFormatName",
                [] { return with([](QJsonObject& o) { o["format"] = "other-program"; }); },
                "не конфигурация ledcalc"},
        BadFile{"NewerVersion", [] { return with([](QJsonObject& o) { o["version"] = 3; }); },
                "версия 3"},
        BadFile{"VersionNotAWholeNumber",
                [] { return with([](QJsonObject& o) { o["version"] = "1"; }); }, "поле version"},
        BadFile{"MissingField", [] { return with([](QJsonObject& o) { o.remove("vrefField"); }); },
                "поле vrefField: нет поля"},
        BadFile{"NumberWhereTextBelongs",
                [] { return with([](QJsonObject& o) { o["uinField4"] = 2; }); },
                "поле uinField4: должен быть текст"},
        BadFile{"TextTheFieldRefuses",
                [] { return with([](QJsonObject& o) { o["uinField12"] = "abc"; }); },
                "поле uinField12: «abc»"},
        BadFile{"TextRefusedByAnIntegerField",
                [] { return with([](QJsonObject& o) { o["peakTimeField"] = "1.5"; }); },
                "поле peakTimeField: «1.5»"},
        BadFile{"LineBreakInAText",
                [] { return with([](QJsonObject& o) { o["rLowerField"] = "10\n"; }); },
                "«10\\u000a»"},
        BadFile{"EmptyText", [] { return with([](QJsonObject& o) { o["vrefField"] = ""; }); },
                "поле vrefField: «»: пустой текст"},
        BadFile{"OutsideWindows1251",
                [] { return with([](QJsonObject& o) { o["uinField1"] = "0.5\u4e00"; }); },
                "знаки вне кодировки Windows-1251"},
        BadFile{"IndexOutOfRange",
                [] { return with([](QJsonObject& o) { o["filterCombo"] = 6; }); },
                "поле filterCombo: номер 6 вне 0..5"},
        BadFile{"IndexNotWhole",
                [] { return with([](QJsonObject& o) { o["filterCombo"] = 1.5; }); },
                "поле filterCombo: должно быть целое число"},
        BadFile{
            "NonUtf8Byte",
            [] {
              // The bad byte is patched in after serialising, because QJsonDocument itself writes
              // only valid UTF-8. The field is set to "0.5" first so that replace finds at least
              // one match, and 0xFF can occur nowhere in UTF-8.
              return with([](QJsonObject& o) { o["uinField1"] = "0.5"; }).replace("0.5", "0.5\xff");
            },
            "не в кодировке UTF-8"},
        BadFile{"Empty", [] { return QByteArray(); }, "файл пуст"},
        BadFile{"Folder", nullptr, "папка"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConfigFile, MissingFileIsNamed) {
  Started s;
  const auto problem = openConfiguration("/nonexistent/x.ledcalc", s.form);
  ASSERT_TRUE(problem.has_value());
  EXPECT_EQ(problem->message, "Файл конфигурации «/nonexistent/x.ledcalc»: файл не найден");
}

TEST(ConfigFile, UnknownFieldsAreIgnoredAndAFailedSaveKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString path = dir.filePath("extra.ledcalc");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(with([](QJsonObject& o) {
      // An unknown key stands beside a changed known one: the load must pass over the first and
      // still apply the second.
      o["comment"] = "board B";
      o["uinField1"] = "0.4";
    }));
  }
  Started s;
  ASSERT_EQ(openConfiguration(pathBytes(path), s.form), std::nullopt);
  EXPECT_EQ(s.form.uinField(1).text(), "0.4");

  // A file in a folder that does not exist is not written, and nothing else is.
  const auto problem = saveConfiguration(pathBytes(dir.filePath("missing/board.ledcalc")), s.form);
  ASSERT_TRUE(problem.has_value());
  EXPECT_NE(problem->message.find("не удалось записать"), std::string::npos);
  // The save must not create the absent folder on its own.
  EXPECT_FALSE(QFile::exists(dir.filePath("missing")));
}

// A folder that takes no new file, holding a file that could be rewritten in place: the save is
// refused, saying why, and the old file stays whole, as a save cut short in place would not.
TEST(ConfigFile, FolderClosedToNewFilesRefusesTheSaveAndKeepsTheOldFile) {
  QTemporaryDir dir;
  const QString folder = dir.filePath("closed");
  ASSERT_TRUE(QDir().mkdir(folder));
  const QString path = folder + "/board.ledcalc";
  const QByteArray old = with([](QJsonObject& o) { o["uinField1"] = "0.4"; });
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(old);
  }
  const auto everyone = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                        QFile::ReadOther | QFile::ExeOther;
  // The temporary folder is opened to other users, since the save below runs under reduced rights
  // and must be able to reach the path.
  ASSERT_TRUE(QFile::setPermissions(dir.path(), everyone | QFile::WriteOwner));
  // Nobody has write permission on the folder, so no temporary file can be created beside the old
  // one, while the file itself is made writable for everyone.
  ASSERT_TRUE(QFile::setPermissions(folder, everyone));
  ASSERT_TRUE(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                              QFile::WriteGroup | QFile::ReadOther |
                                              QFile::WriteOther));

  // Root passes over permission bits, so the save runs without privileges. Its outcome comes back
  // as text and is checked outside; "saved" would fail the searches below.
  const auto message = ledcalc::testing::unprivileged([&] {
    Started s;
    const auto problem = saveConfiguration(pathBytes(path), s.form);
    return problem ? problem->message : std::string("saved");
  });
  // Write permission returns before the first assertion that can leave the test, so the temporary
  // folder can still be removed.
  QFile::setPermissions(folder, everyone | QFile::WriteOwner);

  ASSERT_TRUE(message.has_value());
  EXPECT_NE(message->find("не удалось записать"), std::string::npos) << *message;
  EXPECT_NE(message->find("Нет прав на создание файла в этой папке"), std::string::npos)
      << *message;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), old);
  // Hidden entries are listed too, so a leftover temporary file with a leading dot would be found.
  EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
            QStringList{"board.ledcalc"});
}

}  // namespace

namespace {

// Why a file could not be read is worded in the language of the message around it, never in the
// C library's English.
TEST(ReadReasons, FollowTheLanguage) {
  using ledcalc::text::Language;
  struct Row {
    const char* name;
    ReadRefusal refusal;
    const char* russian;
    const char* english;
  };
  // Folder and NotRegular share one wording. An error without a wording of its own shows its errno
  // value: EXDEV is 18 on Linux, hence "code 18".
  const Row rows[] = {
      {"missing", {ReadRefusal::Kind::Missing}, "файл не найден", "no such file"},
      {"folder", {ReadRefusal::Kind::Folder}, "не обычный файл", "not a regular file"},
      {"device", {ReadRefusal::Kind::NotRegular}, "не обычный файл", "not a regular file"},
      {"denied",
       {ReadRefusal::Kind::Unreadable, EACCES},
       "нет прав на чтение",
       "permission denied"},
      {"input/output",
       {ReadRefusal::Kind::Unreadable, EIO},
       "ошибка ввода-вывода",
       "input/output error"},
      {"any other error",
       {ReadRefusal::Kind::Unreadable, EXDEV},
       "ошибка чтения (код 18)",
       "read error (code 18)"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    // The language is global state. English goes first and Russian last, so each passed row leaves
    // Russian set for the tests that expect Russian messages.
    ledcalc::text::setLanguage(Language::English);
    EXPECT_EQ(readReason(row.refusal), row.english);
    ledcalc::text::setLanguage(Language::Russian);
    EXPECT_EQ(readReason(row.refusal), row.russian);
  }
}

// A file the user may not read: the Russian message says so in Russian.
TEST(ReadReasons, UnreadableConfigurationIsRefusedInRussian) {
  QTemporaryDir dir;
  // Others get execute but not read permission on the folder: they can reach a file by its name
  // without listing what is there.
  ASSERT_TRUE(QFile::setPermissions(
      dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeOther));
  const QString path = dir.filePath("secret.ledcalc");
  {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(with([](QJsonObject&) {}));
  }
  // With write permission for the owner alone, opening the file for reading fails with a
  // permission error for any user but root.
  ASSERT_TRUE(QFile::setPermissions(path, QFile::WriteOwner));
  const auto message = ledcalc::testing::unprivileged([&] {
    Started s;
    const auto problem = openConfiguration(pathBytes(path), s.form);
    return problem ? problem->message : std::string("opened");
  });
  ASSERT_TRUE(message.has_value());
  EXPECT_EQ(*message, "Файл конфигурации «" + pathBytes(path) +
                          "»: не удалось прочитать: нет прав на чтение");
}

}  // namespace
