/*
 * Checks the mailto link built from an address, a subject and a body, comparing whole links so
 * that both the encoding and the order of the fields are fixed.
 */
#include <string>

#include <gtest/gtest.h>

#include "ui/feedback_mail.hpp"

namespace {

// The feedback e-mail sent with four stars and the default texts.
constexpr const char* kDefaultBody =
    "%0A%0A%0A%0A----Please%20type%20your%20reply%20above%20this%20line----%0AIt%20would%20help%"
    "20us%20a%20lot%20if%20you%20could%20include%20the%20following%20information%20in%20your%"
    "20email%3A%0AYour%20Reason%20For%20Contacting%20us%0AA%20screenshot%20or%20Video%20of%20the%"
    "20issue%28lf%20relevant%20or%20necessary%29%0A-----Please%20Don%27t%20Delete%20the%20info%"
    "20above-----%0A";

// The plain text behind kDefaultBody: a line break becomes %0A, a space %20 and the apostrophe
// %27. The two must be changed together.
const std::string kDefaultBodyText =
    "\n\n\n\n----Please type your reply above this line----\n"
    "It would help us a lot if you could include the following information in your email:\n"
    "Your Reason For Contacting us\n"
    "A screenshot or Video of the issue(lf relevant or necessary)\n"
    "-----Please Don't Delete the info above-----\n";

TEST(FeedbackMail, TheLinkEncodesEveryCharacterOutsideTheUnreservedSet) {
    struct Case {
        const char* what;
        std::string address, subject, body, link;
    };
    // Encoding goes byte by byte, so the two UTF-8 bytes C3 B6 become %C3%B6. In the address only
    // the last @ stays as it is: with two of them the first becomes %40, and ? and & are encoded
    // too, so the link's only query is the one the function adds.
    const Case cases[] = {
        {"four stars, default texts", "support@kelvadon.example", "RateStar::4", kDefaultBodyText,
         std::string("mailto:support@kelvadon.example?subject=RateStar%3A%3A4&body=") +
             kDefaultBody},
        {"unreserved characters stay", "a.b-c_d~e@x.example", "Az09-._~", "",
         "mailto:a.b-c_d~e@x.example?subject=Az09-._~&body="},
        {"bytes of UTF-8, reserved characters and the percent sign", "s@x.example",
         "Sch\xC3\xB6n & gut? 100%", "a+b=c/d",
         "mailto:s@x.example?subject=Sch%C3%B6n%20%26%20gut%3F%20100%25&body=a%2Bb%3Dc%2Fd"},
        // An address cannot add fields of its own (a copy to someone else, another body).
        {"an address with a query", "help?cc=evil@x.example&body=hi@x.example", "s", "b",
         "mailto:help%3Fcc%3Devil%40x.example%26body%3Dhi@x.example?subject=s&body=b"},
        {"an address without @", "nobody", "s", "b", "mailto:nobody?subject=s&body=b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FeedbackMailto(c.address, c.subject, c.body), c.link) << c.what;
    }
}

}  // namespace
