/*
 * Answers two questions about a run-time type: whether it derives from another, by climbing the
 * compiler's base-class records, and what its readable name is.
 */
#include "framework/core/z_type.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Zanvo {
namespace {

// Walks the public bases recorded in the type information of the Itanium C++ ABI (GCC and Clang).
bool Derives(const std::type_info& derived, const std::type_info& base) {
    if (derived == base) return true;
    // This record stands for one public, non-virtual base, so no access check is needed.
    if (auto* single = dynamic_cast<const abi::__si_class_type_info*>(&derived))
        return Derives(*single->__base_type, base);
    if (auto* multiple = dynamic_cast<const abi::__vmi_class_type_info*>(&derived)) {
        for (unsigned i = 0; i < multiple->__base_count; ++i) {
            const auto& b = multiple->__base_info[i];
            // Non-public bases are skipped, so a privately derived type does not count.
            if (b.__is_public_p() && Derives(*b.__base_type, base)) return true;
        }
    }
    return false;
}

}  // namespace

std::string ZType::FullName() const {
    if (!info_) return "null";
    int status = 0;
    char* demangled = abi::__cxa_demangle(info_->name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info_->name();
    // The demangled text is allocated with malloc; freeing null after a failure does nothing.
    std::free(demangled);
    return name;
}

bool ZType::Is(const ZType& base) const {
    if (!info_ || !base.info_) return false;
    return Derives(*info_, *base.info_);
}

}  // namespace Zanvo
