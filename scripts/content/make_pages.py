#!/usr/bin/env python3
"""Writes the front page (page 0) and first page (page 1) of parts 1, 3, A and T:
page text (PageId, .rtf), help-pane text (PageId + 200, .rtf) and status text
(PageId + 400, .txt), into resources/<module>/strings/.

Run from anywhere: python3 scripts/content/make_pages.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from rtfgen import bullets, document, figure_document, heading, help_pane, para, subheading  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
MODULES = {1: "crix_part1", 2: "crix_part2", 3: "crix_part3", 4: "crix_part4", 5: "crix_part5"}


def write(part, sid, text, ext):
    d = os.path.join(ROOT, "resources", MODULES[part], "strings")
    os.makedirs(d, exist_ok=True)
    with open(os.path.join(d, "%d.%s" % (sid, ext)), "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")


def page(part, page_id, text, help_text=None, status=None):
    write(part, page_id, text, "rtf")
    if help_text is not None:
        write(part, page_id + 200, help_pane(part, help_text), "rtf")
    if status is not None:
        write(part, page_id + 400, status, "txt")


# Part 1 - Incident Management Training ------------------------------------
# Page 0 has no help-pane or status text of its own: the training's front page
# shows an empty help pane and status line.
page(1, 1400, figure_document(1, [
    heading("Welcome to CRIX"),
    para("CRIX helps you write an incident management plan for your organization: a plan that "
         "tells your people what to do, whom to call and what to restore first when a fire, a flood, "
         "a power cut, a computer failure or any other incident stops your normal work."),
    para("You need no special knowledge. CRIX leads you in three steps, one part of the program "
         "each: learn the basics here in Part 1, describe your organization in Part 2, and let "
         "Part 3 write the plan from what you entered."),
], "FIG0100", 0, [
    "Use the buttons 1, 2 and 3 at the top left to move between the three steps, A for the "
    "appendices and T for the tools and preferences.",
    "The tree below the buttons lists the pages of the part you are in. Click a page to open it, "
    "or turn the pages with the buttons at the bottom of the window.",
    "Click the Next Page button to begin.",
]))

page(1, 1401, figure_document(1, [
    heading("Part 1 - Incident Management Training"),
    para("This part teaches the basics of incident management in short illustrated pages. It takes "
         "about an hour. You can stop at any time: CRIX opens the page you last read when you come back."),
    para("Most pages have a spoken narration. Use the media bar above the page to play, pause or stop "
         "it, and the volume control or the **Mute** button (F8) to set the sound. Ctrl+P starts and "
         "pauses the narration."),
    para("Eight short tests check what you have learned. Choose an answer and click **Submit Answer** "
         "(Ctrl+S); **Reset** (Ctrl+Z) clears your choice. The tests are for you alone: no result is stored."),
], "FIG0101", 1, [
    "How CRIX Works explains why planning matters, what CRIX does for you and where to get help.",
    "The Incident Management Tutorial covers the basics, the key elements of incident management, "
    "the ways to respond to an incident, the knowledge you need and how to make action plans.",
    "CRIX's 3 Step Process shows how the parts of CRIX work together and ends with a list of the "
    "information to gather before you start Part 2.",
]), help_text="**Incident Management Training.** Turn the pages with the buttons below (or Shift+Left "
              "and Shift+Right), or choose a topic in the tree on the left. Press F1 for help on this page.",
   status="Click the Next Page button to begin the training.")

# Part 2 - The Guided Analysis: written by make_part2.py with the part's other texts.

# Part 3 - Plan Generation and Review ------------------------------------------
page(3, 3400, document(3, [
    heading("Part 3 - Plan Generation and Review"),
    para("Part 3 turns the information you entered in the guided analysis into your incident "
         "management plan: a set of 28 reports, from the cover page and the activation contact list to "
         "the recovery procedures and the information sheets on your staff, customers, vendors, records "
         "and technology."),
    para("You can generate the reports as PDF documents, Word documents, Excel workbooks, text files or "
         "HTML files. PDF reports are numbered page by page, include the documents you attached to your "
         "records, and can be merged into one document and printed."),
    para("Generate the plan again whenever your information changes, and keep a printed copy where you "
         "can reach it when your premises or your computers cannot be used."),
    para("Click the Next Page button to begin."),
]), help_text="**Plan Generation and Review.** Click the Next Page button below to begin. Press F1 for "
              "help on this page.",
   status="Click to begin Part III.")

page(3, 3401, document(3, [
    heading("How to Produce Your Plan"),
    para("**1. Check your information.** The plan is only as good as what you entered in Part 2. The "
         "Gap Analysis report lists what is still missing."),
    para("**2. Generate the reports.** On the Generate Reports page tick the reports you want and click "
         "**Generate**, or click **Generate All** for the whole plan. Choose the format from the "
         "button's menu: PDF, Word, Excel, text or HTML."),
    para("**3. Review them.** Each report has its own page in the tree, under Introduction and Startup, "
         "Policy Statements, Recovery Procedures, Regular Procedures and Information Sheets. Open a page "
         "to read the generated PDF document inside CRIX."),
    para("**4. Print and share.** Print the reports you selected, or use **Print Report** to generate and "
         "print the entire plan. Give a copy to each member of your incident management team and keep "
         "one away from your premises."),
    para("CRIX writes the reports to your reports folder, which you can change under Part T - File "
         "Locations."),
]), help_text="Go to Generate Reports to create your plan, then open each report in the tree to review "
              "it. Press F1 for help on this page.",
   status="Click on the next page button to proceed to the plan generation section.")

# Part A - Appendices -----------------------------------------------------------
# The front page of the appendices has no status text of its own.
page(4, 4400, document(4, [
    heading("CRIX Appendices"),
    para("The appendices hold further resources for incident management: reference pages, the CRIX "
         "Resource Guide and white papers as PDF documents, links to organizations that help with "
         "incident planning, and a glossary of the terms used in CRIX."),
    para("You can open the appendices at any time. Your place in the other parts is kept."),
    para("Click the Next Page button to begin."),
]), help_text="**CRIX Appendices.** Click the Next Page button below to begin. Press F1 for help on this page.")

page(4, 4401, document(4, [
    heading("About the Appendices"),
    bullets([
        "**What's New**: the changes in this version of CRIX.",
        "**Contact Harbex**: how to reach the makers of CRIX.",
        "**On the Web**: the public guidance and standards that CRIX follows.",
        "**Resource Guide**: the four parts of the CRIX Resource Guide, an overview of your plan and how "
        "to keep it, white papers on backups and on emergency operating sites, and a briefing for your "
        "managers. They are PDF documents that open inside CRIX; you can also print them or pass them on.",
        "**Organizations**: government and non-government organizations for incident management and "
        "emergency planning.",
        "**Glossary**: the terms of incident management used in CRIX and in your plan, from A to Z.",
    ]),
    para("Choose an appendix in the tree on the left, or page through them with the buttons below."),
]), help_text="The documents of the Resource Guide open inside CRIX; the other appendices are pages like "
              "this one. Press F1 for help on this page.",
   status="CRIX Appendices - further resources for incident management.")

# Part T - Tools and Preferences --------------------------------------------------
page(5, 5400, document(5, [
    heading("CRIX Tools and Preferences"),
    para("Here you set up CRIX the way you work and look after the database that holds your plan: "
         "where CRIX keeps its files, how it checks and edits what you enter, the lists you choose "
         "from in Part 2, and the backups that keep your work safe."),
    para("You can open the tools at any time. Your place in the other parts is kept."),
    para("Click the Next Page button to begin."),
]), help_text="**CRIX Tools and Preferences.** Click the Next Page button below to begin. Press F1 for help "
              "on this page.", status="Click the Next Page button to begin.")

TOOLS = document(5, [
    heading("Tools and Preferences"),
    para("Part T lets you configure how CRIX works and look after your plan database."),
    bullets([
        "**Preferences**: whether CRIX opens at the page you last viewed, whether it checks the "
        "recommended fields of Part 2, whether editing starts as you type, whether tool tips are shown, "
        "the spell check dictionary and the number of emergency log sheets.",
        "**File Locations**: the folders of the plan database, the reports, the narration files and "
        "the updates.",
        "**Database Backup** and **Database Restore**: compact and repair the database, copy it to a "
        "safe place, and bring a copy back.",
        "**Pick Lists**: add to and edit the lists you choose from in Part 2, such as countries, "
        "industries and media types.",
        "**Technical Support**, **Version Information** and **Adobe Reader**: how to get help, which "
        "versions of the CRIX files are installed, and the PDF viewer.",
    ]),
    para("Back up your database regularly, and always before you restore a backup or move the database "
         "to another folder."),
])
page(5, 5401, TOOLS, help_text="For help on Tools and Preferences, press F1.",
     status="CRIX Tools and Preferences Configuration.")

print("page texts written")
