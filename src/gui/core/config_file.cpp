/*
 * Writes a form's configuration as indented JSON and reads such a file back into the form. Reading
 * runs in stages, and each stage relies on the one before: open and size, UTF-8, JSON syntax,
 * format and version, then the fields one by one, and last the form's own rules in
 * shell::refusalOf. The first fault ends the read with a one-line message. Values gather in a
 * separate Configuration, which openConfiguration applies once every check has passed. Texts are
 * Windows-1251 in the Configuration and Unicode in the file, so they are converted in both
 * directions.
 */
#include "gui/core/config_file.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringDecoder>
#include <array>
#include <cmath>
#include <cstring>

#include "gui/core/codec.h"
#include "gui/core/file_writer.h"
#include "gui/core/native_file.h"

namespace ledcalc::gui {

namespace {

// Far more than any configuration; a larger file is not one.
constexpr qint64 kMaxFileSize = 64 * 1024;

// A text from the file as one line of a message: control characters written as JSON escapes.
QString oneLine(const QString& text) {
  QString line;
  for (const QChar c : text) {
    if (c.unicode() < 0x20 || c.unicode() == 0x7F)
      line += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
    else
      line += c;
  }
  return line;
}

// Both texts go in through a single arg call, so a %2 that happens to be in the file name stays as
// it is and does not swallow the reason.
ConfigProblem problem(const QString& path, const QString& what) {
  return {QStringLiteral("Файл конфигурации «%1»: %2")
              .arg(oneLine(QDir::toNativeSeparators(path)), what)};
}

ConfigProblem fieldProblem(const QString& path, QStringView field, const QString& what) {
  return problem(path, QStringLiteral("поле %1: %2").arg(field, what));
}

// A JSON number that is a whole number an int holds (casting any other double is undefined).
std::optional<int> wholeNumber(const QJsonValue& value) {
  if (!value.isDouble()) return std::nullopt;
  const double d = value.toDouble();
  // The range test is negated as a whole so that NaN, which fails every comparison, is refused
  // too. For example 2.0 gives 2, while 2.5 differs from its truncation and 3e9 is out of range.
  if (!(d >= -1e9 && d <= 1e9) || d != std::trunc(d)) return std::nullopt;
  return static_cast<int>(d);
}

QString jsonKey(std::string_view name) {
  return QString::fromLatin1(name.data(), static_cast<qsizetype>(name.size()));
}

// The fields after the twelve thresholds, in kConfigFields order, as the window's labels name them.
constexpr std::array<const char*, 4> kOtherFieldNames = {
    "поле верхнего резистора делителя (кОм)", "поле нижнего резистора делителя (кОм)",
    "поле «Vref,В»", "поле времени пикового индикатора (мсек)"};
// Ties the names above to the field list: a field added to kConfigFields stops the build until it
// has a name here.
static_assert(kOtherFieldNames.size() + 12 == shell::kConfigFields.size());

}  // namespace

QString noNumberText(shell::TClassMainForm_4BDBE90& form, std::size_t configIndex) {
  // Indexes 0 to 11 are the LED thresholds, shown counting from 1, so index 2 names LED 3. Index
  // 12 takes the first of kOtherFieldNames, and an index past 15 makes at() throw before
  // kConfigFields is indexed.
  const QString field = configIndex < 12
                            ? QStringLiteral("поле «Uвх, Вольт» светодиода %1").arg(configIndex + 1)
                            : QString::fromUtf8(kOtherFieldNames.at(configIndex - 12));
  return QStringLiteral("%1 не содержит числа («%2»)")
      .arg(field, fromCp1251(form.at(shell::kConfigFields[configIndex]).text()));
}

// Needs no order from the caller: QJsonObject keeps its keys sorted, so equal configurations give
// equal bytes. toJson produces UTF-8.
QByteArray configurationJson(const shell::Configuration& config) {
  QJsonObject object;
  object.insert("format", QString::fromLatin1(kConfigFormat));
  object.insert("version", kConfigVersion);
  // texts runs parallel to kConfigFields; the same index must be used for both here and in
  // readConfiguration.
  for (std::size_t i = 0; i < shell::kConfigFields.size(); ++i)
    object.insert(jsonKey(nameOf(shell::kConfigFields[i])), fromCp1251(config.texts[i]));
  object.insert(jsonKey(nameOf(shell::kConfigFilter)), config.filter);
  return QJsonDocument(object).toJson(QJsonDocument::Indented);
}

std::variant<shell::Configuration, ConfigProblem> readConfiguration(
    const QString& path, shell::TClassMainForm_4BDBE90& form) {
  // The kind of file is settled before any reading, so a pipe or device is refused without waiting
  // on it.
  const auto opened = openRegularFile(path);
  if (const auto* refused = std::get_if<ReadRefusal>(&opened)) {
    switch (refused->kind) {
      case ReadRefusal::Kind::Missing:
        return problem(path, QStringLiteral("файл не найден"));
      case ReadRefusal::Kind::Folder:
        return problem(path, QStringLiteral("на этом месте папка, а не файл"));
      case ReadRefusal::Kind::NotRegular:
        return problem(path, QStringLiteral("не обычный файл, а устройство или канал"));
      case ReadRefusal::Kind::Unreadable:
        return problem(path, QStringLiteral("не удалось прочитать: %1")
                                 .arg(QString::fromLocal8Bit(std::strerror(refused->error))));
    }
  }
  // openRegularFile hands over a bare descriptor. With AutoCloseHandle the QFile owns it once
  // opened and closes it on every return below.
  QFile file;
  if (!file.open(std::get<int>(opened), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    return problem(path, QStringLiteral("не удалось прочитать: %1").arg(file.errorString()));
  // One byte past the limit is enough to tell a file that is too large: 65536 bytes pass, 65537 do
  // not, and memory use stays bounded whatever the file's size.
  const QByteArray bytes = file.read(kMaxFileSize + 1);
  if (file.error() != QFileDevice::NoError)
    return problem(path, QStringLiteral("не удалось прочитать: %1").arg(file.errorString()));
  if (bytes.isEmpty()) return problem(path, QStringLiteral("файл пуст"));
  if (bytes.size() > kMaxFileSize)
    return problem(path, QStringLiteral("файл слишком велик для конфигурации"));

  // JSON parsing would put replacement characters in place of bytes that are not UTF-8.
  QStringDecoder utf8(QStringDecoder::Utf8);
  // decode() returns a lazy result; the conversion runs when it becomes a QString, so hasError()
  // means something only after this line.
  const QString decoded = utf8.decode(bytes);
  if (utf8.hasError()) return problem(path, QStringLiteral("текст не в кодировке UTF-8"));
  (void)decoded;

  QJsonParseError error{};
  const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
  // The parser's offset counts from 0 and the message from 1.
  if (error.error != QJsonParseError::NoError)
    return problem(
        path,
        QStringLiteral("не JSON (%1, знак %2)").arg(error.errorString()).arg(error.offset + 1));
  if (!doc.isObject()) return problem(path, QStringLiteral("не JSON-объект"));
  const QJsonObject object = doc.object();

  const QJsonValue format = object.value("format");
  // toString() gives an empty string for a missing or non-text value, so one comparison covers
  // absent, mistyped and foreign formats.
  if (format.toString() != QLatin1String(kConfigFormat))
    return problem(path, QStringLiteral("это не конфигурация ledcalc (нет поля format "
                                        "со значением \"%1\")")
                             .arg(QLatin1String(kConfigFormat)));
  const auto version = wholeNumber(object.value("version"));
  // With kConfigVersion at 1, a missing version, 0 and 1.5 end here, and 2 ends at the next test,
  // which tells the user that the program is too old.
  if (!version || *version < 1)
    return fieldProblem(path, u"version", QStringLiteral("не целое число от 1"));
  if (*version > kConfigVersion)
    return fieldProblem(path, u"version",
                        QStringLiteral("файл записан более новой версией программы (версия %1, "
                                       "эта программа читает версию %2)")
                            .arg(*version)
                            .arg(kConfigVersion));

  // Filled apart from the form, so a fault in a late field leaves nothing half applied.
  shell::Configuration config;
  for (std::size_t i = 0; i < shell::kConfigFields.size(); ++i) {
    const QString key = jsonKey(nameOf(shell::kConfigFields[i]));
    if (!object.contains(key)) return fieldProblem(path, key, QStringLiteral("нет поля"));
    const QJsonValue value = object.value(key);
    // A bare number such as 5 is refused; the field's text must be quoted, as configurationJson
    // writes it.
    if (!value.isString()) return fieldProblem(path, key, QStringLiteral("должен быть текст"));
    const Cp1251Text text = toCp1251(value.toString());
    // Keeping a substituted character would put a text into the form that the file does not hold.
    if (!text.lossless)
      return fieldProblem(
          path, key,
          QStringLiteral("«%1»: знаки вне кодировки Windows-1251").arg(oneLine(value.toString())));
    config.texts[i] = text.bytes;
  }
  const QString filterKey = jsonKey(nameOf(shell::kConfigFilter));
  if (!object.contains(filterKey)) return fieldProblem(path, filterKey, QStringLiteral("нет поля"));
  const auto filter = wholeNumber(object.value(filterKey));
  if (!filter) return fieldProblem(path, filterKey, QStringLiteral("должно быть целое число"));
  config.filter = *filter;

  // Asked last, because it needs the complete configuration and the form to judge it against.
  if (const auto refusal = shell::refusalOf(form, config)) {
    const QString key = QString::fromStdString(refusal->field);
    QString reason = QString::fromStdString(refusal->reason);
    // Finds the refused field's text to quote it before the reason. The filter is not in
    // kConfigFields, so its reason is shown without a quoted value.
    for (std::size_t i = 0; i < shell::kConfigFields.size(); ++i)
      if (nameOf(shell::kConfigFields[i]) == refusal->field)
        reason = QStringLiteral("«%1»: %2").arg(oneLine(fromCp1251(config.texts[i])), reason);
    return fieldProblem(path, key, reason);
  }
  return config;
}

std::optional<ConfigProblem> openConfiguration(const QString& path,
                                               shell::TClassMainForm_4BDBE90& form) {
  // Reading and applying are kept apart: a problem returns before applyConfiguration is reached.
  auto read = readConfiguration(path, form);
  if (auto* bad = std::get_if<ConfigProblem>(&read)) return *bad;
  shell::applyConfiguration(form, std::get<shell::Configuration>(read));
  return std::nullopt;
}

std::optional<ConfigProblem> saveConfiguration(const QString& path,
                                               shell::TClassMainForm_4BDBE90& form) {
  // The entries are not checked here, so the write is the one step that reports a problem. Its
  // error text is Windows-1251 and is converted for the message.
  const QByteArray json = configurationJson(shell::captureConfiguration(form));
  const WriteResult written = writeFileAtomicallyAt(path, json.toStdString());
  if (!written.ok)
    return problem(path, QStringLiteral("не удалось записать: %1").arg(fromCp1251(written.error)));
  return std::nullopt;
}

}  // namespace ledcalc::gui
