#!/usr/bin/env python3
"""Writes the texts of Part 3 (plan generation and review) from page 2 on,
into resources/crix_part3/strings/ (pages 0 and 1 are written by make_pages.py):

- the text pages 3, 9, 12, 16 and 18 (PageId .rtf), one per section of the plan;
- the intro strip of page 2, the report tree (PageId - 200 .rtf);
- for every report page the report's file name (PageId .txt), which the
  window looks up in the reports folder;
- the help pane (PageId + 200 .rtf) and status text (PageId + 400 .txt) of
  every page.

Run from anywhere: python3 scripts/content/make_part3.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from rtfgen import bullets, document, heading, help_pane, para, subheading  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "resources", "crix_part3", "strings")
PART = 3
BASE = 3400


def write(sid, text, ext):
    os.makedirs(OUT, exist_ok=True)
    with open(os.path.join(OUT, "%d.%s" % (sid, ext)), "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")


def texts(page_no, help_text, status):
    write(BASE + page_no + 200, help_pane(PART, help_text), "rtf")
    write(BASE + page_no + 400, status, "txt")


def text_page(page_no, blocks, help_text, status):
    write(BASE + page_no, document(PART, blocks), "rtf")
    texts(page_no, help_text, status)


def report_page(page_no, name, help_text):
    write(BASE + page_no, name + ".pdf", "txt")
    texts(page_no, help_text, name + " PDF Document.")


# Page 2 - Generate Reports ----------------------------------------------------------
write(BASE + 2 - 200, help_pane(PART,
      "Tick the reports you want (Shift+click a section to tick all its reports), then choose a format "
      "from **Generate**, or use **Generate All** for the whole plan. The date beside a report is when "
      "it was last generated."), "rtf")
texts(2, "Close a report in any other program before you generate it again. Page Setup chooses the "
         "printer and paper; Print Report prints the whole plan. Press F1 for help on this page.",
      "Generate and print the complete CRIX Plan.")

# Page 3 - Introduction and Startup ------------------------------------------------------
text_page(3, [
    heading("Introduction and Startup"),
    para("The first section of your plan tells the reader what the plan is, whom to call first and how "
         "the plan is kept up to date. It holds five reports:"),
    bullets([
        "**Cover Page**: your organization's name, address and telephone numbers, and the date the plan "
        "was generated.",
        "**Table of Contents**: the reports of this edition of the plan, in order.",
        "**Activation Contact List**: the members of your incident management team, in the order in "
        "which they are called when the plan is activated, with every number to reach them.",
        "**Mission Statement**: why the plan exists, what it covers and who approved it. Ask your chief "
        "executive to sign it: a plan that top management stands behind is a plan people follow.",
        "**Maintenance Log**: a form on which you record every review and change of the plan.",
    ]),
    para("Check the Activation Contact List first whenever you generate the plan: a wrong telephone number "
         "costs the most time in the first hour of an incident."),
], "The introduction of your plan: choose a report in the tree to read it. Press F1 for help on this page.",
    "Introduction and startup reports.")

report_page(4, "Cover Page", "The cover of your plan. Generate it again when your address or telephone "
            "numbers change.")
report_page(5, "Table of Contents", "Lists the reports that were ticked when the plan was generated. "
            "Generate it together with the other reports.")
report_page(6, "Activation Contact List", "The people to call when the plan is activated. Check every "
            "number, and give each team member a copy to keep at home.")
report_page(7, "Mission Statement", "The purpose of your plan. Have it signed by your chief executive and "
            "keep the signed copy with the plan.")
report_page(8, "Maintenance Log", "Record every review, test and change of the plan on this form, with "
            "the date and who made it.")

# Page 9 - Policy Statements ----------------------------------------------------------------
text_page(9, [
    heading("Policy Statements"),
    para("This section sets the rules your people follow during an incident and shows where the plan is "
         "still weak."),
    bullets([
        "**General Guidelines**: the rules for emergency operations: life and safety first, who may "
        "activate the plan, how decisions are recorded, who speaks to the media and how staff, customers "
        "and suppliers are told, before the media where possible.",
        "**Gap Analysis**: what your plan still lacks. It compares what your critical business functions "
        "need with what you have today: missing backups, people without a deputy, sites without a "
        "fallback. Give each gap an owner and a date, and correct it in Part 2.",
    ]),
    para("Read the Gap Analysis every time you generate the plan, and generate the plan again once the gaps "
         "are closed."),
], "The policies of your plan and its gaps: choose a report in the tree to read it. Press F1 for help on "
   "this page.", "Policy Statements.")

report_page(10, "General Guidelines", "The rules for emergency operations. Go through them with your "
            "incident management team.")
report_page(11, "Gap Analysis", "What your plan still lacks. Act on each gap in Part 2, then generate the "
            "plan again.")

# Page 12 - Recovery Procedures ----------------------------------------------------------------
text_page(12, [
    heading("Recovery Procedures"),
    para("These are the pages your team works from during an incident. Keep printed copies where they can "
         "be reached when your premises or your computers cannot be used."),
    bullets([
        "**Emergency Services**: the fire service, police, ambulance, utilities and other services to "
        "call, with their numbers and the staff who contact them.",
        "**Activation Steps**: what to do, in order, from the first alarm: protect people, assess the "
        "damage, decide whether to activate the plan, call the team, and move the critical business "
        "functions to your emergency operating site if needed.",
        "**Emergency Log & Expense Record**: sheets on which the team writes down, as they happen, what "
        "was decided, who did what and what it cost. The log is your record for insurers and for the "
        "review after the incident.",
    ]),
    para("Set how many log sheets Print Report prints under Part T - Preferences."),
], "The procedures to follow during an incident: choose a report in the tree to read it. Press F1 for "
   "help on this page.", "Recovery Procedures.")

report_page(13, "Emergency Services", "The services to call in an emergency. Check the numbers with each "
            "service once a year.")
report_page(14, "Activation Steps", "The steps from the first alarm to recovery. Walk through them with "
            "your team in an exercise.")
report_page(15, "Emergency Log & Expense Record", "Sheets to record decisions, actions and costs during an "
            "incident. Keep blank copies with the plan.")

# Page 16 - Regular Procedures ------------------------------------------------------------------
text_page(16, [
    heading("Regular Procedures"),
    para("A plan works only if it is kept current and practised. The Regular & Ongoing Procedures report "
         "lists what to do in normal times:"),
    bullets([
        "make the backups at the frequencies you set in Part 2, keep copies off site, and every month "
        "restore a few files from them to check that they can be read;",
        "check the emergency packs every quarter;",
        "review the plan at least once a year, and after every change of staff, premises, suppliers or "
        "systems, and after every test or real incident; record each review in the Maintenance Log;",
        "exercise the plan: start with a walk-through of the Activation Steps, then a tabletop exercise "
        "on a scenario; an exercise is not passed or failed, it shows what to improve;",
        "train new staff in their role, and tell everyone where the plan is kept;",
        "give every team member the new edition and collect the old one.",
    ]),
], "What to do in normal times to keep the plan working: choose the report in the tree to read it. Press "
   "F1 for help on this page.", "Regular Procedures.")

report_page(17, "Regular & Ongoing Procedures", "The regular tasks that keep the plan current. Put them "
            "in your calendar.")

# Page 18 - Information Sheets ---------------------------------------------------------------------
text_page(18, [
    heading("Information Sheets"),
    para("The information sheets are the reference part of your plan: one report for each kind of record "
         "you entered in Part 2, one block or page per record, so that a detail can be found quickly "
         "during an incident."),
    bullets([
        "people: key employees, sorted by name and by how soon they are needed;",
        "business functions, sorted by name and by their ranking factor, with the staff responsible;",
        "customers, vendors, technical support providers and outsourced services;",
        "critical records, backups, software, workstations, network equipment, Internet and "
        "communications technology, and your emergency operating sites.",
    ]),
    para("The reports sorted by activation time list first what must be working again soonest. PDF documents "
         "you attached to records in Part 2, such as contracts or floor plans, are printed after the "
         "record they belong to."),
], "The reference sheets of your plan: choose a report in the tree to read it. Press F1 for help on this "
   "page.", "Information Sheets.")

SHEETS = [
    (19, "Emergency Operating Sites", "Where your critical functions move when your premises cannot be used."),
    (20, "Key Employees -- Sorted Alphabetically", "Your key personnel by name, with their numbers and "
         "business functions."),
    (21, "Key Employees -- Sorted by Activation Time", "Your key personnel in the order in which they are "
         "needed."),
    (22, "Key Customers", "The customers to inform first during an incident."),
    (23, "Business Functions -- Sorted Alphabetically", "Your critical business functions by category and "
         "name."),
    (24, "Business Functions -- Sorted by Ranking Factor", "Your critical business functions, the most "
         "urgent first."),
    (25, "Critical Records", "Your vital records, where their copies are kept and who looks after them."),
    (26, "Key Technical Support Providers", "The companies that support your technology."),
    (27, "Key Vendors", "The suppliers your critical functions depend on."),
    (28, "Backup Sets -- Sorted Alphabetically", "Your backups by name, with how to restore them."),
    (29, "Backup Sets -- Sorted by Activation Time", "Your backups in the order in which they must be "
         "restored."),
    (30, "Communications Configurations", "Your telephone and other communications systems."),
    (31, "Internet Technology Summary", "Your Internet connections, web sites and e-mail services."),
    (32, "Outsourced Services", "The services outside companies run for you."),
    (33, "Network Equipment List", "Your servers and network equipment."),
    (34, "Software List", "The software your organization uses, with versions and licences."),
    (35, "Workstation List", "Your workstations with their software and peripherals."),
]
for page_no, name, what in SHEETS:
    report_page(page_no, name, what + " Generate it again after changing these records in Part 2.")

print("part 3 texts written")
