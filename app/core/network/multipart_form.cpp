#include "core/network/multipart_form.h"

#include <QRandomGenerator>

namespace nelvo {

namespace {

// Names and file names sit inside a quoted header parameter: quotes and line breaks are
// percent-encoded as browsers do, so no value can end the header or start a new part.
QByteArray quoted(const QString& text) {
    QByteArray out = text.toUtf8();
    out.replace('"', "%22");
    out.replace('\r', "%0D");
    out.replace('\n', "%0A");
    return '"' + out + '"';
}

}  // namespace

MultipartForm::MultipartForm(QByteArray boundary) : boundary_(std::move(boundary)) {
    if (boundary_.isEmpty()) {
        quint32 words[4];
        QRandomGenerator::system()->fillRange(words);
        boundary_ = "----nelvo-" + QByteArray(reinterpret_cast<const char*>(words), sizeof(words)).toHex();
    }
}

MultipartForm& MultipartForm::addField(const QString& name, const QString& value) {
    parts_.push_back({name, value.toUtf8(), std::nullopt, {}});
    return *this;
}

MultipartForm& MultipartForm::addFile(const QString& name, QByteArray bytes, const QString& fileName,
                                      std::optional<QByteArray> contentType) {
    parts_.push_back({name, std::move(bytes), fileName, contentType.value_or("application/octet-stream")});
    return *this;
}

QByteArray MultipartForm::contentType() const {
    return "multipart/form-data; boundary=" + boundary_;
}

QByteArray MultipartForm::toBytes() const {
    QByteArray out;
    for (const Part& part : parts_) {
        out += "--" + boundary_ + "\r\n";
        out += "Content-Disposition: form-data; name=" + quoted(part.name);
        if (part.fileName) {
            out += "; filename=" + quoted(*part.fileName);
            out += "\r\nContent-Type: " + part.contentType;
        }
        out += "\r\n\r\n";
        out += part.bytes;
        out += "\r\n";
    }
    out += "--" + boundary_ + "--\r\n";
    return out;
}

}  // namespace nelvo
