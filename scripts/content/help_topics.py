"""The help topics of CRIX, one per help context.

Each entry: context -> (title, section, paragraphs, see-also contexts).
Inline markup: **bold**, __italic__, [[text|N]] a link to topic N. A paragraph given
as a list of items is shown as a bullet list.
"""

from help_part2 import add_topics as add_part2_topics

GENERAL = "Getting around CRIX"
PART1 = "Part 1 - Incident Management Training"
PART2 = "Part 2 - The Guided Analysis"
PART3 = "Part 3 - Plan Generation and Review"
PARTA = "Part A - Appendices"
PARTT = "Part T - Tools and Preferences"

SECTIONS = [GENERAL, PART1, PART2, PART3, PARTA, PARTT]

TOPICS = {}


def topic(context, title, section, paragraphs, see=()):
    assert context not in TOPICS, context
    TOPICS[context] = (title, section, paragraphs, list(see))


def report_page(context, title, what, source, see=()):
    """A report page of Part 3."""
    topic(context, title, PART3, [
        what,
        "The report is made from " + source + ". To change what it says, correct the records in Part 2 "
        "and generate the report again on the [[Generate Reports|53]] page.",
        "Choose the report in the tree to read the last generated PDF document inside CRIX. If CRIX says "
        "the report is missing or in use, see [[Viewing a Report|72]].",
    ], list(see) + [53])


# Getting around -----------------------------------------------------------------

topic(104, "The Page Area", GENERAL, [
    "The large area on the right of the main window shows the page you chose in the navigation tree. "
    "Each part (1, 2, 3, A and T) shows its pages here, one at a time.",
    "At the bottom of the page area are the help pane, with tips for the page, and the page buttons: "
    "**First Page**, **Previous Page**, **Next Page** and **Last Page**. The label between them shows "
    "the page number, for example \"Page 8 of 30\". Shift+Home, Shift+Left, Shift+Right and Shift+End do "
    "the same from the keyboard.",
    "You can drag a part's pages out of the main window to work with them in a window of their own; "
    "closing that window puts them back into the main window.",
    "Press F1 anywhere on a page for the help topic of that page.",
    "**Using the keyboard.** Alt+1, Alt+2 and Alt+3 open Parts 1, 2 and 3, Alt+4 the Appendices (A) and "
    "Alt+5 Tools & Preferences (T), from anywhere in CRIX. Tab moves from the navigation tree to the part "
    "buttons, then to the page buttons and into the page; on the pages of Parts 2 and T, Tab from the last "
    "field of a page brings you back to the tree. Shift+Tab goes the other way. Space or Enter presses the "
    "button that has the focus, and the arrow keys move through the tree.",
], [108, 0])

topic(108, "The Status Line and the Help Pane", GENERAL, [
    "The **status line** at the bottom of the main window tells you what the control under the mouse "
    "does: move the mouse over a button, a field or a page in the navigation tree and read its "
    "description there. When a page opens, the status line shows a short note on that page.",
    "The **help pane** is the yellow area below each page. It holds tips for the page you are on, and "
    "sometimes links: click a link to open the web page or write the e-mail it names.",
    "The light at the right end of the status line flashes while CRIX reads from or writes to the plan "
    "database.",
    "For more help on a page, press F1.",
], [104, 6])

topic(109, "Edit Mode and Record Checks", GENERAL, [
    "While you are creating or changing a record, CRIX is in **Edit Mode**. You then cannot leave the "
    "page, turn the page, or close CRIX, because your changes would be lost. The message \"You are "
    "currently in 'Edit Mode'. Please save or undo your changes before leaving this page.\" reminds you.",
    "Click **Save** (Ctrl+S or F10) to keep your changes, or **Undo** (Ctrl+Z) to discard them. Then you "
    "can move on.",
    "Before a record is saved, CRIX checks it. When something is missing, for example a last name, a "
    "country or a part of an address, a message says what, and CRIX opens the tab of the field so that "
    "you can complete it. Your entries stay as they are until you save or undo them.",
    "Some checks are recommendations only. You can switch them off with **Full Check** under "
    "[[Preferences|1]]; the checks for the fields every record needs always run.",
], [82, 1])

topic(6, "Errors and Technical Support", GENERAL, [
    "When CRIX meets a problem it cannot deal with on its own, it shows the message \"Oops. An error "
    "has occurred. The error has been recorded. Please try again.\" It writes a short record of the "
    "problem to its error log and stops what it was doing at that moment. Everything you saved before "
    "the error is still there.",
    "**What to do now:** click **OK** to close the message. Check the page you were working on: if "
    "something you typed is missing, type it again and save it. Then try again what you were doing; "
    "many problems do not come back a second time. If the same message appears again, close CRIX and "
    "start it again.",
    "**The error log** is the file **errorlog.txt** in the **logs** folder of the CRIX program folder. "
    "When CRIX may not write to its program folder (which is usual when it was installed for all users "
    "of the computer), the log is kept in the **logs** folder of CRIX's data folder inside your home "
    "folder (under **.local/share**) instead. Each entry holds the time of the error, its kind, the "
    "part and page you were on, and the error's own text; it holds nothing of the information you have "
    "entered.",
    "**If the problem keeps coming back**, contact technical support (see **Technical Support** in "
    "Part T, and the [[Contact Harbex|113]] appendix). Send the file errorlog.txt with your message, "
    "and say what you were doing when the error occurred.",
    "Questions about using CRIX are answered in these help topics: press F1 on any page, or open the "
    "[[contents|0]].",
], [113, 108])

topic(112, "File Locations and the Database File", GENERAL, [
    "All your information is kept in one plan database file, **crix2.mdb**, in the database folder. "
    "When CRIX cannot find that file it says \"CRIX cannot find the database file\" and names the file it "
    "looked for. The pages of Parts 2 and 3 and the pick lists then cannot show your records.",
    "Go to **Part T - File Locations** and check the **Database Location**: it must be the folder that "
    "holds crix2.mdb. Click **Edit**, choose the folder with the browse button (or type it), and click "
    "**Save**. If the file has been lost, restore your last backup (see [[Database Restore|5]]).",
    "The File Locations page also sets the **Report Location**, where Part 3 writes the reports, the "
    "**MP3 Location** of the narration files of Part 1, and the **Update Location** where you keep "
    "CRIX updates. Press Enter to move from one field to the next. When a folder you typed does not "
    "exist, CRIX offers to create it; if you answer No, that folder keeps its saved value and your other "
    "changes are saved. A file cannot be used as a folder: choose the folder that holds it.",
    "Changing the database folder does not move the file: copy crix2.mdb to the new folder first, or "
    "make a backup and restore it there.",
], [5, 4, 1])

topic(8, "Adobe Reader and the PDF Viewer", GENERAL, [
    "Reports of Part 3 and the documents of the appendices are PDF documents. CRIX shows them inside its "
    "window with its built-in PDF viewer.",
    "When no PDF viewer is available, CRIX says it \"cannot find a copy of Adobe on this computer\". You "
    "can still generate every report; only viewing them inside CRIX is not possible. Open the files in "
    "the reports folder with any PDF reader instead.",
    "The page **Part T - Adobe Reader** explains the PDF reader and links to its download page.",
], [72, 92])

# Part 1 ---------------------------------------------------------------------------

topic(26, "Part 1 Button and the Training Tree", PART1, [
    "The **1** button at the top left (or Alt+1) opens Part 1, the incident management training. The navigation "
    "tree below the buttons then lists its sections: How CRIX Works, the Incident Management Tutorial "
    "and CRIX's 3 Step Process, each with its topics.",
    "Click a topic in the tree to open its first page, and turn the pages within a topic with the page "
    "buttons below the page. Clicking the 1 button again shows the front page of Part 1.",
    "The tree opens at the page you read last, so you can carry on where you stopped. You can turn this "
    "off under [[Preferences|1]] (Save Place).",
], [81, 104])

topic(81, "Part 1 - Incident Management Training", PART1, [
    "Part 1 is a short course in incident management. It explains why every organization needs a plan "
    "for incidents, what such a plan contains, and how CRIX helps you write yours.",
    "Read the pages in order with the **Next Page** button, or choose a topic in the navigation tree. "
    "Most pages have a spoken narration (see [[The Media Tool Bar|20]]), and eight short tests check "
    "what you learned (see [[Tests|80]]).",
    "When you have finished, the last page lists the information to gather before you start "
    "[[Part 2 - The Guided Analysis|82]].",
], [26, 20, 80])

topic(21, "How CRIX Works", PART1, [
    "These pages explain what CRIX does for you: it teaches you the basics of incident management, "
    "asks you about your organization page by page, and writes an incident management plan from your "
    "answers.",
    "The plan lists the people to call, the business functions to restore first, the records, systems "
    "and suppliers you depend on, and the steps to follow when an incident happens.",
    "Turn the pages with the page buttons, or go straight to a topic in the tree.",
], [90, 24])

topic(90, "Why Incident Management", PART1, [
    "These pages explain why planning for incidents matters: most organizations that lose their "
    "premises, their data or their key people without a plan find it hard to recover, while a simple "
    "plan prepared in advance shortens the outage and its cost.",
    "They also show the kinds of incidents to prepare for, from fires and floods to power cuts, "
    "computer failures and the loss of a key supplier.",
    "Read them in order with the **Next Page** button.",
], [21, 23])

topic(23, "Incident Management Tutorial", PART1, [
    "The tutorial teaches incident management in five topics: **IM Basics**, **Key Elements**, "
    "**Response Options**, **Required Knowledge** and **Action Plans**. Each topic has several pages "
    "and ends with one or two short tests.",
    "Choose a topic in the tree to start at its first page, and turn the pages with the page buttons. "
    "On some pages a link opens a short explanation in a window of its own; close it to go on.",
    "The narration of each page can be played with the [[media tool bar|20]].",
], [80, 20])

topic(80, "Tests", PART1, [
    "Eight pages of the tutorial are short tests on the pages before them. Each test asks one question: "
    "choose one answer, tick the right number of answers, or enter a number for each item, as the "
    "instruction under the question says.",
    "Click **Submit Answer** (Ctrl+S) to find out whether you are right; the message explains the right "
    "answer either way. **Reset** (Ctrl+Z) clears your choice so that you can try again. Up and Down "
    "move between the answers.",
    "Your answers are not scored or stored. Each time you come back to a test it starts afresh, with the "
    "answers in a new order.",
], [23])

topic(20, "The Media Tool Bar", PART1, [
    "Most pages of Part 1 have a spoken narration. The media tool bar above the page plays it: "
    "**Play** (Ctrl+P) starts it, **Pause** stops it where it is, **Stop** stops it and goes back to the "
    "start. Ctrl+P also switches between playing and pausing.",
    "**Mute** (F8) turns the sound off and on again. Slide the **volume control**, or press F9 (softer) "
    "and F10 (louder), to set the volume of CRIX.",
    "When Play is down, each page you open starts its narration at once. CRIX remembers whether you "
    "left it playing, muted or stopped. The buttons are disabled on pages without narration, or when the "
    "narration files are not installed (see the MP3 Location under [[File Locations|112]]).",
], [81])

topic(24, "CRIX's 3 Step Process", PART1, [
    "CRIX works in three steps. In the **Learning Phase** (Part 1) you learn the principles of incident "
    "management. In the **Analysis Phase** (Part 2) you describe your organization. In the **Results "
    "Phase** (Part 3) CRIX writes your plan, and you review, print and share it.",
    "These pages explain each step and what you need for it. Turn them with the page buttons or choose a "
    "step in the tree.",
    "The appendices (A) and the tools and preferences (T) can be opened at any time.",
], [25, 82, 51])

topic(25, "Required Information", PART1, [
    "This page lists the information you will be asked for in Part 2: your organization's details, the "
    "names and numbers of your key personnel, technology providers, customers and vendors, your business "
    "functions, your critical records, and your computers, software, communications and backups.",
    "Click **Print** on the tool bar to print the list, then collect the information before you start "
    "the guided analysis. You do not need everything at once: you can add records at any time.",
], [82])

# Part 2 ---------------------------------------------------------------------------

add_part2_topics(topic, PART2)

# Part 3 ---------------------------------------------------------------------------

topic(50, "Part 3 Button and the Plan Tree", PART3, [
    "The **3** button at the top left (or Alt+3) opens Part 3, plan generation and review. The navigation tree "
    "lists Generate Reports and the sections of your plan, each with its reports.",
    "Choose **Generate Reports** to create the reports, and a report in the tree to read it. The page "
    "buttons below the page step through the reports in tree order.",
    "Clicking the 3 button again shows the front page of Part 3.",
], [51, 53])

topic(51, "Part 3 - Plan Generation and Review", PART3, [
    "Part 3 writes your incident management plan from the information of Part 2, as a set of 28 "
    "reports, and lets you review, print and share them.",
    "Generate the reports on the [[Generate Reports|53]] page, then open each in the tree to read it. "
    "The reports are saved in your reports folder (see [[File Locations|112]]).",
    "Generate the plan again whenever your information changes.",
], [53, 3])

topic(53, "Generate Reports", PART3, [
    "The tree lists the reports of your plan by section. Tick the reports you want, then click "
    "**Generate** (Ctrl+G) and choose the format: PDF, Word, Excel, text or HTML documents. "
    "**Generate All** (Ctrl+A) generates the entire plan in the format you choose.",
    "PDF reports are numbered continuously and include the PDF documents you attached to records in "
    "Part 2. CRIX can also merge them into one document.",
    "**Print** (Ctrl+P) prints the selected reports, **Page Setup** chooses the printer and paper, and "
    "**Print Report** (Ctrl+R) generates and prints the entire plan. The four keys work on every page of "
    "Part 3; Generate and Print use the reports you last ticked here.",
    "Close any report that is open in another program before you generate it again.",
], [3, 72])

topic(3, "Printing and Page Setup", PART3, [
    "**Print** prints the PDF reports you ticked on the Generate Reports page, and **Print Report** "
    "generates and prints the entire plan, with the number of emergency log sheets set under "
    "[[Preferences|1]].",
    "**Page Setup** chooses the printer, paper size, paper source and orientation for printed reports, "
    "and the PDF reports are laid out on that paper. CRIX remembers your choice. Page Setup needs a "
    "printer: until one has been chosen, your reports are laid out portrait on the usual paper of your "
    "language and region settings (Letter in North America, A4 in most other countries).",
    "Printing needs CUPS, the printing system of Linux, with a printer set up in it. If a report cannot "
    "be printed, CRIX names the report and the printer and says why; nothing after it is printed, and "
    "what went to the printer before it is printed as usual.",
    "If CRIX reports that it cannot write a report file, the report may be open in another program, or "
    "the reports folder may not exist or be read-only. Close the report, check the Report Location under "
    "[[File Locations|112]], and generate again.",
], [53])

topic(72, "Viewing a Report", PART3, [
    "Choosing a report in the tree shows the last generated PDF version of it inside CRIX.",
    "\"Report ... appears to be missing\": the report has not been generated yet, or the reports folder "
    "has changed. Generate it on the [[Generate Reports|53]] page.",
    "\"Report ... appears to be in use\": another program has the file open. Close it there and choose "
    "the report again.",
    "To view reports, CRIX needs its PDF viewer (see [[Adobe Reader and the PDF Viewer|8]]).",
], [53, 8])

topic(101, "Attached Documents", PART3, [
    "A PDF document you attached to a record in Part 2, such as a contract, a floor plan or a "
    "maintenance agreement, is printed in the PDF report right after the pages of that record, and "
    "numbered with the report.",
    "\"Document: ... is missing\": the file was moved, renamed or deleted since you attached it, or it "
    "cannot be read (it is damaged, protected by a password, or not a PDF document). The report is still "
    "written without it. Attach the document again on the record's page in Part 2 and generate the "
    "report again.",
], [53])

topic(111, "Combined Plan Document", PART3, [
    "After generating several PDF reports, CRIX offers to combine them into one document: the whole plan "
    "in one file, numbered from the first page to the last, that is easy to send, store off site or "
    "print.",
    "Enter the title, subject, author and keywords the document carries, then click the button in the "
    "**Save As** box to choose the folder and file name. **Open After Creation** shows the document "
    "once it is written.",
    "\"Please enter a file name for this document.\": choose the file with the button first, in a folder "
    "that exists.",
], [53, 3])

topic(86, "Introduction and Startup", PART3, [
    "The first section of your plan: the [[Cover Page|54]], the [[Table of Contents|55]], the "
    "[[Activation Contact List|56]] of the people to call when the plan is put into action, the "
    "[[Mission Statement|57]] and the [[Maintenance Log|58]].",
    "Choose a report in the tree to read it.",
], [53])

report_page(54, "Cover Page",
            "The cover of your plan, with your organization's name, address and telephone numbers and "
            "the date the plan was generated.",
            "the Business Description pages of Part 2")
report_page(55, "Table of Contents",
            "The contents of your plan, listing the reports that were ticked when it was generated.",
            "the reports ticked on the Generate Reports page")
report_page(56, "Activation Contact List",
            "The people to call first when the plan is put into action, with all their numbers.",
            "your key personnel and incident management team in Part 2")
report_page(57, "Mission Statement",
            "The purpose of your plan and of the incident management team.",
            "fixed text and your organization's details")
report_page(58, "Maintenance Log",
            "A form to record each review and change of the plan, so that it stays up to date.",
            "a blank form to fill in by hand")

topic(96, "Policy Statements", PART3, [
    "The policy section of your plan: the [[General Guidelines|59]] for emergency operations and the "
    "[[Gap Analysis|60]], which lists the parts of the plan that still need work.",
    "Choose a report in the tree to read it.",
], [53])

report_page(59, "General Guidelines",
            "The general rules your staff follow during emergency operations.",
            "fixed text and your organization's details")
report_page(60, "Gap Analysis",
            "A check of your plan for missing or weak parts. Each gap has a heading beginning with "
            "\"GAP:\", an explanation and, where it concerns records, the list of those records. Act on "
            "each gap in Part 2.",
            "all the information of Part 2")

topic(97, "Recovery Procedures", PART3, [
    "The procedures to follow during an incident: the [[Emergency Services|61]] to call, the "
    "[[Activation Steps|62]] of the plan, and the [[Emergency Log & Expense Record|63]] to fill in while "
    "you respond.",
    "Choose a report in the tree to read it. For the procedures to follow in normal times, see "
    "[[Regular Procedures|98]].",
], [53, 98])

report_page(61, "Emergency Services (Report)",
            "The emergency services to call, with their numbers and the staff who contact them.",
            "the Emergency Services page of Part 2")
report_page(62, "Activation Steps",
            "The steps to follow when an incident happens, from the first assessment to moving to an "
            "emergency operating site.",
            "fixed text and your incident management team")
report_page(63, "Emergency Log & Expense Record",
            "Sheets to record, during an incident, what happened, what was decided and what it cost. "
            "Set how many sheets are printed under Part T - Preferences.",
            "blank forms to fill in by hand")

topic(98, "Regular Procedures", PART3, [
    "The tasks that keep your plan working in normal times, such as testing backups, reviewing contact "
    "details and training staff: see [[Regular & Ongoing Procedures|64]].",
    "Choose the report in the tree to read it. For the procedures to follow during an incident, see "
    "[[Recovery Procedures|97]].",
], [53, 97])

report_page(64, "Regular & Ongoing Procedures",
            "The regular tasks that keep your plan up to date and your organization ready.",
            "fixed text and your organization's details")

topic(99, "Information Sheets", PART3, [
    "The reference part of your plan: one report for each kind of record you entered in Part 2, such as "
    "key employees, customers, vendors, business functions, critical records, backups and equipment.",
    "Choose a report in the tree to read it. Each sheet prints one block per record, so that the "
    "details can be found quickly during an incident.",
], [53])

report_page(65, "Emergency Operating Sites (Report)",
            "Your emergency operating sites with their addresses, numbers, directions and activation "
            "process.", "the Emergency Operating Sites page of Part 2")
report_page(66, "Key Employees Reports",
            "Your key personnel with their numbers, addresses and business functions, in two reports: "
            "sorted alphabetically, and sorted by the time by which they must be reached.",
            "the Key Personnel page and the criticality of their functions")
report_page(67, "Key Customers (Report)",
            "Your key customers with their addresses and contacts.", "the Key Customers page of Part 2")
report_page(68, "Business Functions Reports",
            "Your critical business functions in two reports: sorted alphabetically, and sorted by their "
            "criticality ranking factor.",
            "the Business Functions Review and Criticality Analysis pages")
report_page(69, "Critical Records (Report)",
            "Your critical records, where they and their copies are kept, and who looks after them.",
            "the Critical Records page of Part 2")
report_page(70, "Key Technical Support Providers",
            "The companies that support your technology, with their contacts.",
            "the Key Technology Providers page of Part 2")
report_page(71, "Key Vendors (Report)",
            "Your key suppliers with their addresses and contacts.", "the Key Vendors page of Part 2")
report_page(73, "Backup Sets Reports",
            "Your backup sets, how they are made and how to restore them, in two reports: sorted "
            "alphabetically, and sorted by the time by which they must be restored.",
            "the Backups page of Part 2")
report_page(74, "Communications Configurations",
            "Your telephone systems and other communications technology, and the functions that use them.",
            "the Communications Technology page of Part 2")
report_page(75, "Internet Technology Summary",
            "Your Internet connections, web sites and e-mail services, with their addresses and providers.",
            "the Internet Resources page of Part 2")
report_page(76, "Outsourced Services",
            "The services outside companies run for you, with their help desks.",
            "the Outsourced Resources page of Part 2")
report_page(77, "Network Equipment List",
            "Your servers and network equipment with their platform, software and peripherals.",
            "the Network Equipment page of Part 2")
report_page(78, "Software List",
            "The software your organization uses, with versions and licences.", "the Software page of Part 2")
report_page(79, "Workstation List",
            "Your workstations with their platform, software and peripherals.",
            "the Workstations page of Part 2")

# Part A ---------------------------------------------------------------------------

topic(94, "Part A Button, What's New and On the Web", PARTA, [
    "The **A** button at the top left (or Alt+4) opens the appendices. The navigation tree lists the reference "
    "pages, the Resource Guide with its PDF documents, the organizations page and the glossary. "
    "Clicking the A button again shows the front page of the appendices.",
    "**What's New** lists the changes in this version of CRIX.",
    "**On the Web** links to the standards and the public guidance that CRIX follows (ISO 22301, NIST "
    "SP 800-34, and the guidance of government agencies for small organizations). Click an address to "
    "open it in your web browser.",
    "Keys: Shift+Right and Shift+Left turn to the next and previous page, Shift+Home and Shift+End to "
    "the first and last page of Part A.",
], [114, 92, 93])

topic(114, "CRIX Appendices", PARTA, [
    "The appendices hold further resources for incident management: what is new in this version, how "
    "to contact the makers of CRIX, the CRIX Resource Guide, an overview of your plan, white papers and "
    "a management briefing as PDF documents, links to public guidance and to incident management "
    "organizations, and a glossary.",
    "Choose an appendix in the tree, or turn the pages with the page buttons. You can open the "
    "appendices at any time; your place in the other parts is kept.",
], [94, 9])

topic(113, "Contact Harbex", PARTA, [
    "This page tells you how to reach the makers of CRIX: their address, telephone, web site and "
    "e-mail. Click an e-mail address to write a message, or a web address to open it.",
    "For technical support, send the file errorlog.txt with your message (see [[Errors and Technical "
    "Support|6]]).",
], [6])

topic(92, "Appendix Documents", PARTA, [
    "Nine documents are installed with CRIX in the appendices folder of its program folder, and open "
    "inside CRIX when you choose them in the tree:",
    [
        "the **Resource Guide** in four parts: getting started; impact and risk; strategies and "
        "response; testing and maintenance;",
        "an **overview** of your incident management plan and how to keep it current;",
        "white papers on **backups and data recovery** and on **emergency operating sites**;",
        "a five-minute **management briefing**, and the back cover of the guide.",
    ],
    "Use the bar above the document: the arrows turn the pages, **\u2212** and **+** (or Ctrl and the "
    "mouse wheel) zoom, **Fit Width** makes the pages as wide as the window and **Whole Page** shows one "
    "whole page. Scroll with the mouse wheel or the Page Up and Page Down keys.",
    "\"This document appears to be missing\": the file named in the message is not in the appendices "
    "folder. \"This document could not be opened\": the file is there but is damaged, is not a PDF "
    "document, is protected by a password, or is a folder. In both cases reinstall CRIX to bring the "
    "documents back. Nothing else in CRIX is affected.",
], [8, 114])

topic(93, "Organizations", PARTA, [
    "This page links to government and non-government organizations that help with incident "
    "management, emergency planning and business continuity.",
    "Click a link to open the organization's web site in your web browser.",
], [114])

topic(9, "Glossary", PARTA, [
    "The glossary explains, in plain words, the terms of incident management used in the CRIX "
    "training, in the guided analysis and in the plan that CRIX generates. Its introduction is followed "
    "by four pages of terms: A to E, F to L, M to R and S to Z.",
    "The definitions follow the vocabulary of ISO 22301 and ISO 22300 and of NIST Special Publication "
    "800-34. Where CRIX uses a word of its own, such as **survival time** or **emergency operating "
    "site**, the entry says so and names the standard term. A term written after __See__ or __See "
    "also__ has an entry of its own.",
    "Choose a range of letters in the tree, or turn the pages with the page buttons.",
], [114])

# Part T ---------------------------------------------------------------------------

topic(1, "Tools and Preferences", PARTT, [
    "The **T** button at the top left (or Alt+5) opens the tools and preferences: preferences, file locations, "
    "database backup and restore, pick lists, technical support, version information and the PDF reader.",
    "On the **Preferences** page click **Edit** (Ctrl+E), change the options and click **Save** (Ctrl+S "
    "or F10). **Organization** is the name of your organization printed on every report of your plan; "
    "the next reports you generate carry the name saved here. **Save Place** opens CRIX at the page you viewed last. **Full Check** makes Part 2 check the "
    "recommended fields before it saves a record. **Auto Edit** starts editing in Part 2 as soon as you "
    "type. **Show Tooltips** shows the short hints of buttons and fields.",
    "**Spell Check Dictionary** chooses the language of the spelling check of Part 2, and **Number of "
    "Emergency Logs** how many log and expense sheets are printed with the plan (1 to 50).",
], [112, 4, 10])

topic(4, "Database Backup", PARTT, [
    "Back up the CRIX database regularly, besides your other backups. The backup is a copy of the "
    "database file named with the date and time, for example crix2612141410.mdb.",
    "Set the **Backup Destination**: click **Edit**, choose a folder with the browse button, for example "
    "on a network drive, an external disk or other removable media, and click **Save**. Then click "
    "**Backup CRIX** on the tool bar.",
    "Keep at least one backup away from your premises.",
], [110, 5])

topic(110, "Compact and Repair", PARTT, [
    "**Compact and Repair** rewrites the CRIX database file without the space left by deleted records, "
    "and repairs it where it can. Use it now and then, and when CRIX reports problems with the database.",
    "CRIX closes its connection to the database while it works and opens it again afterwards. Make a "
    "backup first.",
], [4])

topic(5, "Database Restore", PARTT, [
    "Restoring replaces all the information in your current database with the information of a backup. "
    "No merging is performed, and a restore cannot be undone.",
    "Click **Edit**, choose the backup file with the browse button, click **Save**, then click "
    "**Restore** on the tool bar. Be sure the backup holds your most current information; if in doubt, "
    "back up the current database first.",
    "Backups can be kept on other computers, external media or network locations; browse to them there.",
], [4, 112])

topic(10, "Pick Lists", PARTT, [
    "Pick lists are the lists you choose from in Part 2: countries, industries, media types, platforms "
    "and others. Choose a list in the tree to add, edit or delete its items.",
    "Click **New** to add an item, **Edit** to change one, **Save** to keep it and **Undo** to discard "
    "it. Use the Ctrl keys named in the button hints from the keyboard.",
    "Take care when you delete an item: the records of Part 2 that use it are deleted with it.",
], list(range(11, 20)))

PICK_LISTS = [
    (11, "Communication Technology Types", "the kinds of communications technology, such as telephone "
         "system, mobile phone or radio", "Communications Technology"),
    (12, "Connection Types", "how outsourced and Internet resources are connected, such as leased line "
         "or broadband", "Outsourced Resources and Internet Resources"),
    (13, "Content Types", "what a backup set contains, such as data files, e-mail or full system",
         "Backups"),
    (14, "Countries", "the countries of addresses", "pages with an address"),
    (15, "Delivery Types", "how an outsourced or Internet service is delivered", "Outsourced Resources "
         "and Internet Resources"),
    (16, "Industries", "the industries and sectors of organizations", "Industry & Sector Analysis"),
    (17, "Media Types", "the media backups are written to, such as tape, external disk or online storage",
         "Backups"),
    (18, "Platforms", "the operating systems of computers", "Network Equipment and Workstations"),
    (19, "Server Types", "the kinds of network equipment, such as file server, router or firewall",
         "Network Equipment"),
]
for ctx, name, what, pages in PICK_LISTS:
    topic(ctx, name + " Pick List", PARTT, [
        "This pick list holds " + what + ". It is offered on the Part 2 " + (pages if pages.startswith("pages ") else "page " + pages) + ".",
        "Click **New** (Ctrl+N) to add an item, **Edit** (Ctrl+E) to change the item selected, then "
        "**Save** (Ctrl+S) or **Undo** (Ctrl+Z). **Delete** (Ctrl+Delete) removes the item after you "
        "confirm. First, Previous, Next and Last move through the list.",
        "Deleting an item also deletes the records of Part 2 that use it.",
    ], [10])

topic(7, "Version Information", PARTT, [
    "This page lists the files of your CRIX installation with their dates and version numbers.",
    "Compare them with the latest versions on the makers' web page (the link in the text above the "
    "list) to find out whether an update is available.",
], [52])

topic(52, "The Version List", PARTT, [
    "Each entry of the list names one installed file, with its location, its creation date and time, "
    "and its file and product version numbers.",
    "The list is read-only. Scroll through it to find a file; quote the version numbers when you "
    "contact technical support.",
], [7, 6])

# Contents -------------------------------------------------------------------------

PART_COLOURS = {
    GENERAL: "#404040",
    PART1: "#000080",
    PART2: "#800000",
    PART3: "#008000",
    PARTA: "#FF8000",
    PARTT: "#800080",
}
