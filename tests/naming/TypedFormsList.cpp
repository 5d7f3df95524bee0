// Prints the typed forms for the structure check against OPSIN, one a line:
//   canonical form of the skeleton the reader builds<TAB>typed name<TAB>same|unread|other
// where the last field says what OPSIN is expected to make of the name.
#include "Skeletons.h"
#include "TypedForms.h"

#include "naming/NameParser.h"

#include <iostream>

int main()
{
    for (const naming_test::TypedForm& form : naming_test::TypedForms()) {
        const ParsedName parsed = ParseName(form.typed);
        const std::string canonical =
            parsed.read ? naming_test::CanonicalForm(naming_test::Skeleton{parsed.carbons, parsed.bonds}) : "?";
        const char* opsin = form.opsin == naming_test::Opsin::Same ? "same"
                            : form.opsin == naming_test::Opsin::Unread ? "unread" : "other";
        std::cout << canonical << '\t' << form.typed << '\t' << opsin << '\n';
    }
    return 0;
}
