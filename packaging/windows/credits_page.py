"""The credits list (CREDITS.md, Markdown) as one HTML page that a browser opens with a double
click on Windows, its tables drawn as tables and its addresses as links."""

import html
import re

import markdown

# An address runs to the next space or tag; trim_address cuts what belongs to the sentence.
ADDRESS = re.compile(r"https?://[^\s<]+")

STYLE = """
body { font-family: "Segoe UI", Tahoma, sans-serif; font-size: 14px; margin: 2em; }
table { border-collapse: collapse; margin-bottom: 2em; }
th, td { border: 1px solid #999; padding: 4px 6px; text-align: left; vertical-align: top; }
th { background: #e4e8f4; }
td { overflow-wrap: anywhere; }
.beside { background: #f4f4e4; border: 1px solid #cc9; padding: 0.5em 1em; }
"""

BESIDE_THE_GAME = (
    "<p class=\"beside\">In the Windows release, the licence texts are in the game's folder: "
    "LICENSE.txt (the game's own licence, the GNU GPL version 3, which also covers the "
    "GPL-2.0-or-later works), LICENSE-LGPL-2.1.txt and LICENSE-Apache-2.0.txt. The same list "
    "as plain text is CREDITS.md.</p>")


def trim_address(address):
    """A full stop or comma at the end belongs to the sentence. Wikimedia file names hold
    parentheses, so a closing one ends the address only when it has no opening partner in it."""
    while address and address[-1] in ".,;:":
        address = address[:-1]
    while address.endswith(")") and address.count(")") > address.count("("):
        address = address[:-1]
    return address


def link_addresses(page):
    """Links every address in the page's text, leaving those already inside a tag alone."""
    def link(match):
        text = match.group(0)
        address = trim_address(text)
        rest = text[len(address):]
        return f'<a href="{address}">{address}</a>{rest}'

    parts = re.split(r"(<[^>]*>)", page)
    return "".join(part if part.startswith("<") else ADDRESS.sub(link, part) for part in parts)


def credits_page(markdown_text):
    body = link_addresses(markdown.markdown(markdown_text, extensions=["tables"],
                                            output_format="html"))
    title = "Zenthoria: credits"
    heading = re.search(r"^# (.+)$", markdown_text, re.MULTILINE)
    if heading:
        title = f"Zenthoria: {html.escape(heading.group(1))}"
    # The notice goes after the introduction, before the first table's heading.
    first_section = body.find("<h2>")
    if first_section < 0:
        first_section = len(body)
    body = body[:first_section] + BESIDE_THE_GAME + "\n" + body[first_section:]
    return ("<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n"
            f"<title>{title}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n{body}\n"
            "</body>\n</html>\n")
