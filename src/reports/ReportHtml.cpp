// The page: the recording's date, what is missing, the counts and the timeline of pictures.
#include "reports/ReportHtml.h"

#include "files/FileRead.h"
#include "files/Utf8Path.h"
#include "records/Version.h"

#include <cstdint>

namespace reports {

namespace {

constexpr std::string_view kStyle =
    "body{font-family:sans-serif;margin:2em auto;max-width:860px;color:#222;padding:0 1em}"
    "h1{font-size:1.6em;margin-bottom:.2em}h2{font-size:1.2em;margin-top:1.6em}"
    ".note{color:#555}.missing{border:2px solid #c00;background:#fee;padding:.5em 1em}"
    "table.counts{border-collapse:collapse}"
    "table.counts th,table.counts td{border:1px solid #bbb;padding:.25em .8em;text-align:left}"
    "table.counts td{text-align:right;font-weight:bold}"
    "ol.timeline{list-style:none;padding:0}"
    "ol.timeline li{border-top:1px solid #ccc;padding:.8em 0}"
    ".when{font-family:monospace;font-size:1.05em;margin-right:1em}.what{font-weight:bold}"
    ".absent{color:#c00}"
    "img{display:block;margin-top:.5em;max-width:100%;height:auto;border:1px solid #999}";

// The page's text on its way to the output, handed on in pieces.
class PageText {
public:
    explicit PageText(const PageOutput& output)
        : output(output) {}

    // Text gathers until pending reaches kPieceBytes and then goes out whole, so a piece can
    // exceed 256 KiB by the last text added: a 256 KiB base64 piece arriving at 255 KiB pending
    // sends about 511 KiB at once.
    PageText& operator+=(std::string_view text) {
        pending += text;
        if (pending.size() >= kPieceBytes) {
            Flush();
        }
        return *this;
    }
    // Nothing flushes on destruction. Text still pending after the last += reaches the output only
    // through this call, which WriteReportHtml makes at the end. An empty pending sends nothing.
    void Flush() {
        if (!pending.empty()) {
            output(pending);
            pending.clear();
        }
    }

private:
    static constexpr std::size_t kPieceBytes = 256 * 1024;
    // A reference only, so the PageOutput must outlive this object; WriteReportHtml's own
    // parameter does.
    const PageOutput& output;
    std::string pending;
};

// Width and height from the PNG header, for a page that does not jump while it loads.
std::string SizeAttributes(std::string_view png) {
    // A PNG starts with an 8-byte signature and the IHDR chunk's length and type, so width and
    // height are the big-endian 32-bit values at offsets 16 and 20. Fewer than 24 bytes give no
    // attributes.
    if (png.size() < 24) {
        return "";
    }
    // Reads four bytes, most significant first: 00 00 03 20 gives 800.
    const auto be32 = [&](std::size_t at) {
        std::uint32_t value = 0;
        for (std::size_t i = at; i < at + 4; ++i) {
            value = value << 8 | static_cast<unsigned char>(png[i]);
        }
        return std::to_string(value);
    };
    return " width=\"" + be32(16) + "\" height=\"" + be32(20) + "\"";
}

// The picture's bytes as base64 in pieces: a whole group of three bytes encodes alone.
void AppendBase64(PageText& page, std::string_view bytes) {
    // A multiple of three, so every piece but the last encodes without padding and the joined
    // pieces equal one encoding of the whole. Each 196608-byte piece becomes 262144 characters,
    // exactly kPieceBytes.
    constexpr std::size_t kPiece = 3 * 64 * 1024;
    for (std::size_t at = 0; at < bytes.size(); at += kPiece) {
        page += Base64(bytes.substr(at, kPiece));
    }
}

// A label in a sentence: "Disconnection" as "disconnection".
std::string LowerCase(std::string text) {
    // Only ASCII capitals change; other bytes, including those of UTF-8 characters, pass
    // unchanged.
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// A first listing and its repeats share iAnchor, so a repeat's link reaches the first listing's
// id.
std::string Anchor(const ReportPicture& picture) {
    return "picture-" + std::to_string(picture.iAnchor);
}

// The problem follows the quoted name directly, without PictureProblem's verb: Picture "x.png"
// missing from the folder.
void AppendAbsent(PageText& page, const ReportPicture& picture, const std::string& problem) {
    page += "<div class=\"absent\">Picture \"" + HtmlEscape(picture.sName) + "\" " +
            HtmlEscape(problem) + ".</div>";
}

// The picture, read again from the folder; what changed since it was first read is added to
// `changed`.
void AppendImage(PageText& page, const ReportPicture& picture, const files::FolderHandle& folder,
                 std::vector<std::string>& changed) {
    // Capped at kMaxPictureBytes and refusing links. CheckPicture judges the bytes again because
    // the folder may have changed since ReadRecordingFolder looked at it.
    const files::FileContents file = files::ReadFileUpTo(folder, files::PathFromUtf8(picture.sName),
                                                         kMaxPictureBytes, files::Links::Refuse);
    // AppendImage runs only for a picture with no sProblem, so a problem here is new. The page
    // shows the picture as absent and the caller gets a sentence for the operator.
    if (const std::optional<PictureProblem> problem = CheckPicture(file)) {
        AppendAbsent(page, picture, problem->sReason);
        changed.push_back(
            "The picture \"" + picture.sName +
            "\" changed while the report was made and is not in it: " + problem->sReason + ".");
        return;
    }
    // The bytes go into the page as a data URI, streamed in base64 pieces rather than encoded
    // whole.
    page += "<img src=\"data:image/png;base64,";
    AppendBase64(page, file.sBytes);
    page += "\" alt=\"" + HtmlEscape(picture.sLabel) + "\"" + SizeAttributes(file.sBytes) + ">";
}

void AppendPicture(PageText& page, const ReportPicture& picture, const ReportContents& contents,
                   std::vector<std::string>& changed) {
    // Only the first listing of a repeated name carries the id; a name listed once has iAnchor 0
    // and no id.
    page += picture.iAnchor != 0 && !picture.bRepeat ? "<li id=\"" + Anchor(picture) + "\">"
                                                     : std::string("<li>");
    page += "<span class=\"when\">";
    if (picture.sTime.empty()) {
        page += "time unknown";
    } else {
        // A recording that runs past midnight says which day its later pictures belong to.
        page += HtmlEscape(picture.sDate == contents.sDate ? picture.sTime
                                                           : picture.sDate + " " + picture.sTime);
    }
    page += "</span><span class=\"what\">" + HtmlEscape(picture.sLabel) + "</span>";
    // The cases are checked in this order. A picture with a known problem shows it even when it
    // repeats, and only a first, sound listing is read from the folder.
    if (!picture.sProblem.empty()) {
        AppendAbsent(page, picture, picture.sProblem);
    } else if (picture.bRepeat) {
        page += "<div class=\"note\">The same picture as <a href=\"#" + Anchor(picture) +
                "\">above</a>.</div>";
    } else {
        AppendImage(page, picture, contents.folder, changed);
    }
    // Added after whichever of the three cases the picture got, so an absent resync picture still
    // gets its note.
    if (!picture.sResyncAfter.empty()) {
        page += "<div class=\"note\">The link's re-synchronisation after the " +
                HtmlEscape(LowerCase(picture.sResyncAfter)) + ", not a calibration.</div>";
    }
    page += "</li>\n";
}

// several: more than one summary (recordings started in the same second share a folder);
// only: this is the folder's one list of pictures.
void AppendRecording(PageText& page, const ReportRecording& recording,
                     const ReportContents& contents, bool several, bool only,
                     std::vector<std::string>& changed) {
    // A list without a summary is titled Timeline when it is the folder's only list, and otherwise
    // names itself as unlisted pictures.
    if (recording.sSummaryName.empty()) {
        page += only ? "<h2>Timeline</h2>\n" : "<h2>Pictures no summary lists</h2>\n";
    } else {
        // Each list gets a heading naming its summary only when several summaries share the
        // folder.
        if (several) {
            page += "<h2>Recording closed by \"" + HtmlEscape(recording.sSummaryName) + "\"</h2>\n";
        }
        page += "<h2>Counts</h2>\n<table class=\"counts\">\n";
        for (const auto& [title, value] : recording.counts) {
            page +=
                "<tr><th>" + HtmlEscape(title) + "</th><td>" + HtmlEscape(value) + "</td></tr>\n";
        }
        page += "</table>\n<h2>Timeline</h2>\n";
    }
    page += "<ol class=\"timeline\">\n";
    for (const ReportPicture& picture : recording.pictures) {
        AppendPicture(page, picture, contents, changed);
    }
    page += "</ol>\n";
}

} // namespace

// One character in, one or more out, so reserving text's size is a lower bound. Both quote
// characters are escaped, so the result fits attributes quoted either way.
std::string HtmlEscape(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&#39;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Packs up to three bytes into 24 bits, zero-filled, and emits count + 1 six-bit characters, then
// '=' for the rest. "Ma" gives group 0x4D6100, then T, W, E and one '=' as "TWE=".
std::string Base64(std::string_view bytes) {
    constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    // The exact output size: every started group of three becomes four characters.
    encoded.reserve((bytes.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        std::uint32_t group = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            group = group << 8 | (k < count ? static_cast<unsigned char>(bytes[i + k]) : 0u);
        }
        for (std::size_t k = 0; k < 4; ++k) {
            encoded += k <= count ? kAlphabet[(group >> (18 - 6 * k)) & 63] : '=';
        }
    }
    return encoded;
}

std::vector<std::string> WriteReportHtml(const ReportContents& contents, const PageOutput& output) {
    const std::string when = contents.sDate + " " + contents.sTime;
    PageText page(output);
    page += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n";
    page += "<title>Walk test " + HtmlEscape(when) + "</title>\n";
    page += "<style>" + std::string(kStyle) + "</style>\n</head>\n<body>\n";
    page += "<h1>Walk test of " + HtmlEscape(contents.sDate) + ", started " +
            HtmlEscape(contents.sTime) + "</h1>\n";
    page += "<p class=\"note\">Recording folder \"" + HtmlEscape(contents.sFolderName) +
            "\". Each picture shows the whole window as it was at that moment: the detector's "
            "model, unit ID, position and settings are in the \"Parameters\" panel on its left. "
            "Report made by Mirelund v" +
            HtmlEscape(records::GetVersionString()) + " from the folder's own files.</p>\n";
    if (!contents.missing.empty()) {
        page += "<div class=\"missing\"><h2>Missing from the recording</h2>\n<ul>\n";
        for (const std::string& sentence : contents.missing) {
            page += "<li>" + HtmlEscape(sentence) + "</li>\n";
        }
        page += "</ul>\n</div>\n";
    }
    // Decided from the second list alone: several holds only when that list has a summary, so one
    // summary followed by the unlisted pictures gets no per-summary headings.
    const bool several =
        contents.recordings.size() > 1 && !contents.recordings[1].sSummaryName.empty();
    std::vector<std::string> changed;
    for (const ReportRecording& recording : contents.recordings) {
        AppendRecording(page, recording, contents, several, contents.recordings.size() == 1,
                        changed);
    }
    page += "</body>\n</html>\n";
    // Sends the last piece under 256 KiB, which += alone would keep.
    page.Flush();
    return changed;
}

} // namespace reports
