#pragma once
// Qt PDF's C++ side lives in a module of its own, opened when the PDF viewer first lets go of a
// document: Qt PDF (with its PDF engine) loads with its QML module when a PDF is first shown, and
// linked into the app it would load with every start. The module's one exported function closes a
// QML PdfDocument (or a QPdfDocument): its PDF and its own handle on the file are let go, the
// object stays (in the error state of a document that has nothing to show).
class QObject;

using PdfCloseModuleEntry = void (*)(QObject* document);
inline constexpr const char* kPdfCloseModuleEntry = "app_close_pdf_document";
// The module's file, beside the executable.
inline constexpr const char* kPdfCloseModuleName = "app_qt_pdf";
