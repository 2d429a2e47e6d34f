#include "gridlayout.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>

#include <stdexcept>

namespace uidb {

bool GridLayout::HasField(const std::string& field) const {
    for (const Column& c : columns) {
        if (c.field == field) return true;
    }
    return false;
}

GridLayout ReadGridLayoutFile(const QString& path, const QString& name) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        throw std::runtime_error("not a layout file: " + path.toStdString());
    }
    const QJsonObject root = doc.object();
    if (root.value(QLatin1String("layout")).toString() != name) {
        throw std::runtime_error("the file holds no layout " + name.toStdString());
    }
    GridLayout layout;
    layout.name = name;
    for (const QJsonValue& v : root.value(QLatin1String("columns")).toArray()) {
        const QJsonObject c = v.toObject();
        GridLayout::Column column;
        column.field = c.value(QLatin1String("field")).toString().toStdString();
        if (column.field.empty()) continue;
        column.caption = c.value(QLatin1String("caption")).toString();
        column.width = std::max(0, c.value(QLatin1String("width")).toInt());
        column.visible = c.value(QLatin1String("visible")).toBool(true);
        layout.columns.push_back(std::move(column));
    }
    return layout;
}

void WriteGridLayoutFile(const QString& path, const GridLayout& layout) {
    QJsonArray columns;
    for (const GridLayout::Column& c : layout.columns) {
        QJsonObject o;
        o.insert(QLatin1String("field"), QString::fromStdString(c.field));
        o.insert(QLatin1String("caption"), c.caption);
        o.insert(QLatin1String("width"), c.width);
        o.insert(QLatin1String("visible"), c.visible);
        columns.append(o);
    }
    QJsonObject root;
    root.insert(QLatin1String("layout"), layout.name);
    root.insert(QLatin1String("columns"), columns);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson()) < 0 || !file.commit()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

}  // namespace uidb
