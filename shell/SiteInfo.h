#pragma once

// The maker's texts and addresses, in one place. The addresses lie under a domain
// reserved for examples, so that no click reaches a stranger's site.

namespace SiteInfo {

// The program's name, which every dialog has as its title.
inline constexpr char ProductName[] = "Voya";

inline constexpr char ProductPage[] = "https://www.example.com/quenbrook/voya/";
inline constexpr char Website[] = "https://www.example.com/quenbrook/";
inline constexpr char SupportEmail[] = "support@example.com";

// Shown in the About window.
inline constexpr char Copyright[] = "Copyright \u00a9 2026 Quenbrook";
inline constexpr char Tagline[] = "Quenbrook: small, useful tools for drivers.";
inline constexpr char IconCredit[] = "Application icon drawn by Quenbrook.";

} // namespace SiteInfo
