#!/usr/bin/env python3
"""Writes the texts of the guided analysis into resources/crix_part2/strings/:

- the seven text pages (page text PageId .rtf, help pane PageId + 200 .rtf,
  status text PageId + 400 .txt);
- for every data page its intro strip (PageId - 200 .rtf), help pane and status
  text.

The intro strip above a data page is about three lines high and the help pane
about four, so those texts stay short; the full explanation of each page is its
help topic (help_part2.py). Run from anywhere: python3 scripts/content/make_part2.py
"""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from rtfgen import bullets, document, figure_document, heading, help_pane, para, subheading  # noqa: E402

ROOT = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", ".."))
STRINGS = os.path.join(ROOT, "resources", "crix_part2", "strings")
PART = 2
BASE = 2400


def write(sid, text, ext):
    os.makedirs(STRINGS, exist_ok=True)
    with open(os.path.join(STRINGS, "%d.%s" % (sid, ext)), "w", encoding="utf-8", newline="\n") as f:
        f.write(text + "\n")


def text_page(page_no, text, help_text, status):
    page_id = BASE + page_no
    write(page_id, text, "rtf")
    write(page_id + 200, help_pane(PART, help_text), "rtf")
    write(page_id + 400, status, "txt")


def data_page(page_no, intro, help_text, status):
    page_id = BASE + page_no
    write(page_id - 200, help_pane(PART, intro), "rtf")
    write(page_id + 200, help_pane(PART, help_text), "rtf")
    write(page_id + 400, status, "txt")


# Text pages ----------------------------------------------------------------------

text_page(0, figure_document(PART, [
    heading("Part 2 - The Guided Analysis"),
    para("In the guided analysis you describe your organization: who you are, the people you depend "
         "on, the work you do and how urgent each part of it is, and the technology you use. CRIX keeps "
         "everything in its plan database, and Part 3 writes your plan from it."),
    para("The analysis has 30 pages in four sections:"),
    bullets([
        "**Business Description**: your industry and sector, your address and your contact numbers.",
        "**Size and Complexity Analysis**: your employees, key personnel, key manager and incident "
        "management team, technology providers, emergency services and emergency operating sites.",
        "**Business Function Analysis**: the business functions you perform and how critical each one "
        "is, industry issues, key customers, key vendors and critical records.",
        "**Technology and Tools Description**: software, network equipment, workstations, outsourced "
        "and Internet resources, communications technology and backups.",
    ]),
], "FIG0200", 1, [
    "Work through the sections in order the first time: later pages choose from what you entered "
    "earlier, such as your key personnel, your critical business functions, your software and your "
    "computers.",
    "You do not have to finish in one sitting. Everything you save stays in the database, and you can "
    "come back to any page to add or correct records as your organization changes.",
    "Click the Next Page button to begin.",
]), help_text="**The Guided Analysis.** Click the Next Page button below to begin, or choose a page in "
              "the tree on the left. Press F1 for help on this page.",
   status="Click the Next Page button to begin the guided analysis.")

text_page(1, figure_document(PART, [
    heading("How the Guided Analysis Works"),
    para("Each data page has a short text at the top that says what the page is for, a tool bar, and "
         "the fields to fill in, often spread over several tabs. The help pane at the bottom gives tips "
         "for the page; press F1 for the full help topic."),
    subheading("Entering and changing records"),
    bullets([
        "**New** starts a new record, for example a new key employee.",
        "**Edit** lets you change the record shown. Under Part T - Preferences you can choose Auto "
        "Edit, so that editing starts as soon as you type.",
        "**Save** stores your changes; **Undo** discards them.",
        "**Delete** removes the record shown, after you have confirmed it.",
        "**First**, **Previous**, **Next** and **Last** move between the records; **View** shows all "
        "records in a table, where a double-click opens a record.",
    ]),
    para("Tab moves to the next field and on to the next tab of the page; Enter moves to the next field. "
         "While you are editing a record, CRIX keeps you on the page: save or undo your changes before "
         "you move on. Before it saves a record, CRIX checks it and tells you which field needs "
         "attention."),
    subheading("Before you start"),
    para("Have the information of the Required Information list at hand (Part 1, page 57): the names "
         "and telephone numbers of your key people, suppliers and customers, the list of your business "
         "functions, and a list of your computers and software."),
], "FIG0201", 2), help_text="Use the tool bar of each data page to create, edit, save and undo records. "
                            "Click the Next Page button to start describing your organization, and press F1 "
                            "for help.",
   status="Click the Next Page button to start describing your organization.")

text_page(2, figure_document(PART, [
    heading("Business Description"),
    para("This first section records the basic facts about your organization: the industry it works in, "
         "the address of its main office and the numbers on which it can be reached. It takes a few "
         "minutes, and it sets defaults that save typing on later pages."),
    bullets([
        "**Industry & Sector Analysis**: the industry or sector you work in.",
        "**Organization Address**: the address of your main office, with notes. The country you choose "
        "here is proposed for every new address you enter later.",
        "**Organization Contact Numbers**: your main telephone and fax numbers, help line, web site and "
        "support e-mail. The main telephone number is proposed as the business number of each new key "
        "staff member.",
    ]),
], "FIG0202", 0, [
    "The address and telephone numbers are printed on the cover page of your plan, so that anyone who "
    "picks up a copy knows whose plan it is and how to reach you.",
    "Your industry shapes the risks and rules you record later, on the Industry Issues page.",
    "Click the Next Page button to begin.",
]), help_text="**Business Description.** The next three pages record your industry, your address and your "
              "contact numbers. Press F1 for help on this page.",
   status="Describe your organization: its industry, address and contact numbers.")

text_page(6, figure_document(PART, [
    heading("Size and Complexity Analysis"),
    para("This section describes the people and places your organization depends on. These are the "
         "first questions of any incident: who leads, whom do we call, who can help us, and where do we "
         "work if we cannot get into our building?"),
    bullets([
        "**Number of Employees**: how many people work for you, and how many away from your premises.",
        "**Key Personnel**: the people you need most in an incident, with every number on which they can "
        "be reached and the business functions they perform.",
        "**Key Manager**: the top executive who endorses the plan.",
        "**Key Incident Management Personnel**: the person responsible for the plan and the people who "
        "support them.",
        "**Key Technology Providers**: the companies that support your computers, network and telephones.",
        "**Emergency Services**: police, fire, ambulance, utilities and the staff who call each one.",
        "**Emergency Operating Sites**: where you can work when your premises cannot be used.",
    ]),
], "FIG0206", 1, [
    "Enter your key personnel first: the pages that follow choose from that list.",
    "Give every key person at least one number on which they can be reached outside working hours. A "
    "plan is only as good as the telephone numbers in it.",
]), help_text="**Size and Complexity Analysis.** Start with Key Personnel: the key manager, the incident "
              "management team and the staff of later pages are chosen from that list. Press F1 for help.",
   status="Describe the people and places your organization depends on.")

text_page(14, figure_document(PART, [
    heading("Business Function Analysis"),
    para("A business function is a piece of work your organization must do to serve its customers and "
         "stay in business, such as taking orders, paying staff or answering the telephone. This section "
         "is your business impact analysis: for each function it asks how long you could manage without "
         "it and how much harm its loss would do. The answers decide what your plan restores first."),
    bullets([
        "**Business Functions Review**: tick the functions that are critical, and add your own.",
        "**Criticality Analysis**: give each critical function its survival time and operational impact.",
        "**Industry Issues**: regulations, risks and obligations particular to your industry.",
        "**Key Customers** and **Key Vendors**: the customers you must keep informed and the suppliers "
        "you depend on.",
        "**Critical Records**: the paper and electronic records you cannot work without.",
    ]),
], "FIG0214", 1, [
    "Be realistic: if everything is critical, nothing is. Ask the people who do the work how long each "
    "function can wait.",
    "The survival time of a function passes to everything linked to it: the staff, computers, services "
    "and backups of a function that cannot wait a day are called and restored first.",
]), help_text="**Business Function Analysis.** Tick your critical functions on the next page, then rank them "
              "on the Criticality Analysis page. Press F1 for help on this page.",
   status="Find out which business functions matter most, and how soon each must be restored.")

text_page(21, figure_document(PART, [
    heading("Technology and Tools Description"),
    para("The last section lists the technology your business functions run on, so that your plan can "
         "say what to replace, reconnect and restore, and in which order."),
    bullets([
        "**Software**: the programs you use, with the versions, licence numbers and keys you need to "
        "install them again.",
        "**Network Equipment** and **Workstations**: your servers, network devices and computers, with the "
        "software installed and the functions they support.",
        "**Summary of Computers**: how many computers of each platform support each critical function.",
        "**Outsourced Resources**: services other companies run for you, such as payroll or hosting.",
        "**Communications Technology**: telephone systems, mobile phones and other ways of keeping in touch.",
        "**Internet Resources**: your Internet connections, web site, e-mail and online services.",
        "**Backups**: what you back up, how often, where the copies are kept and how to restore them.",
    ]),
], "FIG0221", 1, [
    "Enter your software first: the equipment pages tick the programs installed on each computer, and "
    "the backup page names the program that makes each backup.",
    "Enter your network equipment and workstations before your backups, so that you can tick the "
    "computers each backup covers.",
]), help_text="**Technology and Tools Description.** Start with Software, then your network equipment and "
              "workstations, and end with your backups. Press F1 for help on this page.",
   status="Describe the technology your organization uses.")

text_page(30, figure_document(PART, [
    heading("Conclusion"),
    para("Well done: you have completed the guided analysis. Everything you saved is in the plan "
         "database, ready for Part 3 to turn into your incident management plan."),
    subheading("What to do next"),
    bullets([
        "**Generate your plan** in Part 3 and read it through.",
        "**Read the Gap Analysis.** It lists what is still missing or weak: critical functions without a "
        "survival time, computers that no backup covers, backups made less often than daily or kept on "
        "site, an emergency operating site without enough equipment. Complete those pages here.",
        "**Share the plan.** Give a copy to each member of your incident management team, keep one away "
        "from your premises, and tell every employee where it is and what their role is.",
        "**Test it.** Walk through the plan with your team, then try a tabletop exercise on a likely "
        "incident. Write down what did not work and correct it here.",
        "**Keep it current.** Review the plan at least once a year, and whenever people, suppliers, "
        "premises or systems change; then generate it again.",
    ]),
], "FIG0230", 1, [
    "An incident management plan is never finished: it is a cycle of analysis, planning, testing and "
    "review.",
    "Click the Next Page button to go on to Part 3.",
]), help_text="**Conclusion.** Go on to Part 3 to generate your plan, and come back here whenever your "
              "organization changes. Press F1 for help on this page.",
   status="Go on to Part 3 to generate your plan.")

# Data pages ------------------------------------------------------------------------
# Intro: what the page collects and why it matters. Help: what to do there.

data_page(3,
          "**Industry & Sector Analysis.** Choose the industry or sector your organization works in. It "
          "shapes the risks and rules to record later, on the Industry Issues page.",
          "Click **Edit** (Ctrl+E), choose your industry from the list and click **Save** (Ctrl+S). If none "
          "fits, choose **Other** and describe your industry in the field that appears. Missing industries "
          "can be added under Part T - Pick Lists.",
          "Choose the industry or sector of your organization.")

data_page(4,
          "**Organization Address.** Enter the address of your main office. It is printed on the cover "
          "page of your plan, and its country is proposed for every new address you enter in CRIX.",
          "Click **Edit**, fill in the **Address** tab and click **Save**. The country is required; with "
          "Full Check on, CRIX also asks for the street, city and zipcode. Use **Notes** for remarks such "
          "as how to enter the building out of hours.",
          "Enter the address of your organization's main office.")

data_page(5,
          "**Organization Contact Numbers.** Enter the numbers on which your organization can be reached. "
          "The telephone and fax numbers are printed on the cover page of your plan.",
          "Click **Edit**, enter the numbers and click **Save**. The main telephone number is proposed as "
          "the business number of each new key staff member. Add the help line and support e-mail your "
          "customers use, so that you can reach them with news.",
          "Enter your organization's telephone and fax numbers, web site and e-mail.")

data_page(7,
          "**Number of Employees.** Say how many people work for your organization and how many of them "
          "work away from your premises. It tells you how many people need news, and a place to work, "
          "after an incident.",
          "Click **Edit** (Ctrl+E), choose a range in each list and click **Save** (Ctrl+S). Remote workers "
          "work from home, on the road or at another site; they may be able to carry on when your premises "
          "are closed.",
          "Choose the number of employees and remote workers.")

data_page(8,
          "**Key Personnel.** List the people your organization needs most in an incident: managers, the "
          "staff of critical functions, and anyone with keys, passwords or special skills. The call lists "
          "of your plan are made from them.",
          "Click **New** (Ctrl+N) and fill in the tabs; first name, last name and country are required, and "
          "with **Full Check** on also an email address, a business number and the address. On **Functions** "
          "tick the functions the person performs: they become critical.",
          "Enter your key personnel, their contact numbers and their business functions.")

data_page(9,
          "**Key Manager.** Tick your organization's top executive, usually the owner or chief executive, "
          "who endorses the plan. The mission statement of your plan is given in their name and title.",
          "Click **Edit** (Ctrl+E), tick one person in the tree and click **Save** (Ctrl+S); ticking another "
          "person moves the tick. The tree lists your key personnel: add a missing person on the Key "
          "Personnel page first.",
          "Choose your organization's top executive from your key personnel.")

data_page(10,
          "**Key Incident Management Personnel.** Choose the person who builds and maintains your plan and "
          "leads the response, and the people who support them. They are your incident management team, "
          "the people on the activation contact list of your plan.",
          "On the **Primary** tab tick the one person responsible for the plan; on the **Secondary** tab "
          "tick the people who support them. A person holds only one of the two roles. Click **Save** "
          "(Ctrl+S), or **Undo** (Ctrl+Z) to go back.",
          "Choose the person responsible for the plan and the people who support them.")

data_page(11,
          "**Key Technology Providers.** List the companies that support your computers, network, telephones "
          "and software. In an incident you need their help fast: record their hours and two people to call.",
          "Click **New** and enter the provider, what it supplies and its opening hours, then its address "
          "and two contacts. On **Notes** you can attach a PDF document, such as your support contract: it "
          "is added to the plan's PDF reports.",
          "Enter the companies that support your technology, with two contacts each.")

data_page(12,
          "**Emergency Services.** List the services you would call in an emergency: police, fire, "
          "ambulance, hospital, gas, water and power companies, building security. For each, say who "
          "calls them.",
          "Click **New** and enter the service, who provides it, a contact name and a telephone number. On "
          "**Key Staff** tick at least one person who contacts the service. Note the direct local numbers "
          "as well as the national emergency number.",
          "Enter the emergency services you would call, and who calls each one.")

data_page(13,
          "**Emergency Operating Sites.** Describe the places you can work from when your premises cannot "
          "be used: another office, a partner's premises, a recovery centre. The first site is your primary "
          "site, where you move first; the second is used when the primary is unavailable as well, so choose "
          "one far enough away not to share its risks.",
          "Select a site and click **Edit**, or **New** to add one. Record its address, telephone numbers, "
          "how to get there and who opens it. Enter how many workstations and servers it can hold: the "
          "Gap Analysis compares them with what your critical functions need.",
          "Describe the sites you can work from when your premises cannot be used.")

data_page(15,
          "**Business Functions Review.** Tick the business functions your organization cannot do without "
          "for long. Only the ticked functions are ranked, linked to your people and technology, and "
          "restored by your plan.",
          "Click **Edit** and tick functions in the tree; Shift+click a category to tick or clear all its "
          "functions. Functions given to a key staff member are locked. Click **New** to add a category or "
          "a function, then **Save**.",
          "Tick the business functions that are critical to your organization.")

data_page(16,
          "**Criticality Analysis.** For each critical function, choose how long you could survive without "
          "it and how much harm its loss would do. The people and technology linked to a function take "
          "over its urgency in your plan.",
          "Select a function, then choose its **Survival Times** and **Operational Impact**; the ranking "
          "factor appears beside it. Give every function both values and click **Save** (Ctrl+S): the Gap "
          "Analysis lists those \"Not Yet Assigned\".",
          "Choose the survival time and operational impact of each critical business function.")

data_page(17,
          "**Industry Issues.** Record the issues particular to your industry that your plan must deal "
          "with: regulations, licences, safety rules, seasonal peaks, special hazards. They are printed in "
          "the General Guidelines of your plan.",
          "Click **New**, give the issue a title on **General Topic** and describe it on **Description**, "
          "where you can attach a PDF document. On **Key Staff** tick the people who deal with it (needed "
          "unless a document is attached).",
          "Record the regulations and risks particular to your industry, and who deals with each.")

data_page(18,
          "**Key Customers.** List the customers you must contact quickly in an incident: those who depend "
          "on you most or bring most of your income. Telling them early, before they hear it elsewhere, "
          "keeps their trust.",
          "Click **New** and enter the customer, what you supply and their business hours on **Client**, "
          "then the address and two contacts with their numbers. Use **Notes** for delivery promises or "
          "contract terms.",
          "List the customers you must keep informed during an incident.")

data_page(19,
          "**Key Vendors.** List the suppliers your business functions depend on for goods, materials and "
          "services. In an incident you may need them to deliver faster, somewhere else, or differently.",
          "Click **New** and enter the vendor, what it supplies and its business hours on **Vendor**, then "
          "the address and two contacts with their numbers. Use **Notes** for account numbers and an "
          "alternative supplier.",
          "List the suppliers your organization relies on.")

data_page(20,
          "**Critical Records.** List the records you cannot work without, on paper or on computer: "
          "contracts, customer files, accounts, deeds, licences, drawings. Say where each is kept and who "
          "looks after it.",
          "Click **New** and enter the record, its media, identifier and location; describe it on "
          "**Description**, where you can attach a PDF copy. Tick the people responsible on **Key Staff** "
          "and the functions that need it on **Functions**.",
          "List the records your organization cannot work without.")

data_page(22,
          "**Software.** List the programs your business functions use, with what you need to install them "
          "again on a new computer: vendor, version, licence number and key.",
          "Click **New** and enter the name, vendor, version, build, the operating system it runs on, and "
          "the licence number and key. On **Description** say what it is used for; you can attach a PDF "
          "document, such as the licence.",
          "List the software your organization uses, with versions and licences.")

data_page(23,
          "**Network Equipment.** List your servers, routers, firewalls, switches, shared printers and other "
          "network equipment, with the software installed on each and the critical functions that depend "
          "on it.",
          "Click **New** and name the equipment; choose its type and platform on **Class** and describe its "
          "hardware. Tick what it runs on **Installed Software** and what it supports on **Functions**. "
          "**Duplicate** on the New menu copies a record.",
          "List your servers and other network equipment.")

data_page(24,
          "**Workstations.** List your desktop and laptop computers, with the software installed on each "
          "and the critical functions it supports, so that your plan knows which to replace first.",
          "Click **New**, name the workstation and choose its platform on **Class**. Tick its software and "
          "functions on the last two tabs. For many similar computers use **Duplicate** on the New menu and "
          "change only what differs.",
          "List your desktop and laptop computers.")

data_page(25,
          "**Summary of Computers.** For each critical business function, the number of workstations and "
          "servers of each platform that support it. Check that your emergency operating sites can hold "
          "them.",
          "This page shows what you entered on the Network Equipment and Workstations pages; change it "
          "there. \"Not assigned\" means that no computer is linked to the function. First, Previous, Next "
          "and Last step through the lines.",
          "Review the computers that support each critical business function.")

data_page(26,
          "**Outsourced Resources.** List the services other companies run for you, such as payroll, "
          "bookkeeping, IT support, hosting or online applications. When they stop, your functions stop "
          "too.",
          "Click **New**, name the service and choose its connection and delivery types. Enter the "
          "company's help desk and address, describe the service on **Description** (you can attach its "
          "contract) and tick the functions it supports.",
          "List the services that outside companies provide for you.")

data_page(27,
          "**Communications Technology.** List the ways your organization keeps in touch: telephone system, "
          "mobile phones, fax, e-mail, messaging, radios. Each one needs a fallback when it fails.",
          "Click **New**, name the technology, choose its type and enter its provider. On **Description** "
          "say how it is set up and how to divert or replace it; you can attach a PDF document. Tick the "
          "functions that depend on it.",
          "List your telephone systems and other means of communication.")

data_page(28,
          "**Internet Resources.** List your Internet connections, web site, e-mail, domain names and other "
          "online services, with the companies that provide them and the settings needed to set them up "
          "again.",
          "Click **New**, name the resource and choose its connection and delivery types. Record its "
          "addresses and settings on **IP Addresses**, but never passwords: the plan is printed and shared. "
          "Add the provider and tick the functions.",
          "List your Internet connections, web site, e-mail and online services.")

data_page(29,
          "**Backups.** Describe each backup: what it copies, with which program, how often, on what media, "
          "where the copies are kept and how to restore them. Data without a tested backup is data you can "
          "lose.",
          "Click **New** and fill in the **Backup** tab; the program is chosen from your software. Describe "
          "step by step how the backup is made and restored, and tick the computers it covers. Back up "
          "daily and keep a copy off site.",
          "Describe your backup sets and how to restore them.")

print("guided analysis texts written to", STRINGS)
