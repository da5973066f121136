#pragma once

// The maker's texts and addresses, in one place. The addresses lie under a domain
// reserved for examples, so that no click reaches a stranger's site.

namespace SiteInfo {

inline constexpr char ProductPage[] = "https://www.example.com/quenbrook/voya/";
inline constexpr char Website[] = "https://www.example.com/quenbrook/";
inline constexpr char SupportEmail[] = "support@example.com";

} // namespace SiteInfo
