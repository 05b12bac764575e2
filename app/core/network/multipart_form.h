#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace nelvo {

// A multipart/form-data body: text fields and files, in the order added. It is built into bytes
// here rather than streamed, so that a multipart upload is a write like any other and can never be
// sent twice (see docs/http.md).
class MultipartForm {
public:
    // `boundary` empty: a random one.
    explicit MultipartForm(QByteArray boundary = {});

    MultipartForm& addField(const QString& name, const QString& value);
    // Without a content type the file goes as "application/octet-stream".
    MultipartForm& addFile(const QString& name, QByteArray bytes, const QString& fileName,
                           std::optional<QByteArray> contentType = std::nullopt);

    const QByteArray& boundary() const { return boundary_; }
    // "multipart/form-data; boundary=..."
    QByteArray contentType() const;
    QByteArray toBytes() const;

private:
    struct Part {
        QString name;
        QByteArray bytes;
        std::optional<QString> fileName;
        QByteArray contentType;
    };

    QByteArray boundary_;
    std::vector<Part> parts_;
};

}  // namespace nelvo
