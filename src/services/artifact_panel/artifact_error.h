#pragma once
// The artifact panel's failures, apart from the panel's I/O so that the readers of file formats
// can fail with the panel's message without depending on how the panel fetches and saves.
#include <QString>
#include <exception>
#include <string>

// A failure whose message the panel shows as it is.
class ArtifactError : public std::exception {
public:
    explicit ArtifactError(QString message, int httpStatus = 0)
        : message(std::move(message)), httpStatus(httpStatus), _what(this->message.toStdString())
    {}
    const char* what() const noexcept override { return _what.c_str(); }
    QString message;
    int httpStatus = 0;  // the refusal's status code; 0 when no answer came

private:
    std::string _what;
};
// Another editor holds the document's lease (409 on a lease request).
class WriteLeaseLockedException : public ArtifactError {
    using ArtifactError::ArtifactError;
};
// The stored content no longer has the expected hash (409 on a save).
class StaleDocumentException : public ArtifactError {
    using ArtifactError::ArtifactError;
};
