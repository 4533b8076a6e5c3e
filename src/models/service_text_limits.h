#pragma once
// The most characters the service keeps of a text it is sent: a name, a title, a label, an e-mail
// address, a phone number or a tag of up to 2,000, any other text of up to 100,000. A longer one
// is refused, so the fields that carry them stop there.
namespace ServiceTextLimits {
inline constexpr int nameChars = 2000;
inline constexpr int textChars = 100000;
}  // namespace ServiceTextLimits
