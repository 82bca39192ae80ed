#include "gui/core/file_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include "elements/cp1251.h"
#include "gui/core/codec.h"

namespace ledcalc::gui {

namespace {

WriteResult failure(std::string_view utf8Reason) {
  return {false, cp1251(utf8Reason)};
}

// The reasons QSaveFile cannot give in the user's language, found before anything is touched.
std::optional<WriteResult> precheck(const QFileInfo& target) {
  const QFileInfo folder(target.absolutePath());
  if (!folder.exists() || !folder.isDir()) return failure("Папка для файла не найдена.");
  if (target.isDir()) return failure("На этом месте папка, а не файл.");
  // A rename would replace a write-protected file, so its protection is honoured here.
  if (target.exists() && !target.isWritable()) return failure("Файл защищён от записи.");
  if (!target.exists() && !folder.isWritable())
    return failure("Нет прав на создание файла в этой папке.");
  return std::nullopt;
}

}  // namespace

WriteResult writeFileAtomically(const std::string& path, const std::string& bytes) {
  return writeFileAtomicallyAt(fromCp1251(path), bytes);
}

WriteResult writeFileAtomicallyAt(const QString& name, const std::string& bytes) {
  if (name.isEmpty()) return failure("Не задано имя файла.");
  const QFileInfo target(name);
  if (auto bad = precheck(target)) return *bad;

  QSaveFile file(name);
  // A folder where new files may not be made but the file itself may be written still works.
  file.setDirectWriteFallback(true);
  if (!file.open(QIODevice::WriteOnly)) return failure("Не удалось открыть файл для записи.");
  const auto size = static_cast<qint64>(bytes.size());
  if (file.write(bytes.data(), size) != size) {
    file.cancelWriting();
    return failure("Не удалось записать файл: нет места на диске или ошибка записи.");
  }
  if (!file.commit()) return failure("Не удалось сохранить файл.");
  return {};
}

}  // namespace ledcalc::gui
