#pragma once
// The QR code of a text as a PNG picture: byte mode, error correction level M, black modules on
// white with a quiet zone of four modules. The PNG is 8-bit grey, stored without compression.
#include <string>

namespace ls {
// Empty when the text does not fit in a QR code.
std::string qrPng(const std::string& text, int pixelsPerModule = 5);
// Standard Base64 with padding.
std::string base64(const std::string& bytes);
}  // namespace ls
