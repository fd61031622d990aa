"""The help topics of Part 2, the guided analysis: one per help context its
pages and controls use. help_topics.py calls add_topics() at Part 2's place in
the contents. Inline markup: **bold**, [[text|N]] a link to topic N.
"""

# Shared paragraphs of the record pages --------------------------------------------

DOCUMENT = ("**Attaching a document.** Click the button beside the document box (or double-click the box) "
            "and choose a PDF file in the \"Locate PDF Document\" window; this starts editing the record. "
            "The file name must end in \".pdf\" in small letters. When the plan is generated as PDF "
            "documents, the attached document is inserted into the report right after the record's page, "
            "so keep the file where CRIX can find it.")

NOTES = ("**Notes and descriptions** are formatted text: use the format bar above the text for the font, "
         "colour, bold, italic, underline, alignment and bullets, and right-click for Cut, Copy and Paste. "
         "Press F7, or click the spelling button of the bar, to check the spelling.")

FULL_CHECK = ("With **Full Check** on (Part T - [[Preferences|1]]) CRIX also asks for the fields that a "
              "complete record should have: ")


def record_keys(new_and_delete=True):
    """How to create, change and move through the records of a record page."""
    if new_and_delete:
        work = ("Click **New** (Ctrl+N) to add a record, or **Edit** (Ctrl+E) to change the record shown; "
                "fill in the tabs and click **Save** (Ctrl+S or F10), or **Undo** (Ctrl+Z) to discard your "
                "changes. **Delete** (Ctrl+Delete) removes the record shown after you confirm.")
    else:
        work = ("Click **New** to add a record, or **Edit** (Ctrl+E) to change the record shown; fill in the "
                "tabs and click **Save** (Ctrl+S or F10), or **Undo** (Ctrl+Z) to discard your changes. "
                "**Delete** removes the record shown after you confirm.")
    return [
        work + " Tab moves to the next field and on to the next tab; Enter moves to the next field.",
        "Move between records with **First**, **Previous**, **Next** and **Last** (Ctrl+Home, Ctrl+Left, "
        "Ctrl+Right, Ctrl+End). **View** (Ctrl+T) shows all records in a table; double-click a row to "
        "open that record, or click View again to go back.",
    ]


def tree_tab(what):
    return ("On the **%s** tab tick the items in the tree on the left; the tree on the right lists what you "
            "ticked. Click an item, or select it and press Space; hold Shift to tick or clear a whole "
            "category. Ticking starts editing the record, and the ticks are saved with it." % what)


def add_topics(topic, section):
    def record_page(context, title, paragraphs, see=(), new_and_delete=True):
        """A record page: its own paragraphs, then how to work its records."""
        topic(context, title, section, list(paragraphs) + record_keys(new_and_delete), list(see) + [109])

    topic(28, "Part 2 Button and the Guided Analysis Tree", section, [
        "The **2** button at the top left (or Alt+2) opens Part 2, the guided analysis. The navigation tree then lists "
        "its four sections, Business Description, Size and Complexity Analysis, Business Function Analysis "
        "and Technology and Tools Description, each with its pages, and the Conclusion.",
        "Click a page in the tree to open it; the status line shows what the page is for while the mouse "
        "is over it. While you are editing a record, CRIX will not leave the page until you save or undo "
        "your changes (see [[Edit Mode|109]]).",
        "Clicking the 2 button again shows the front page of Part 2. CRIX opens the page you used last "
        "when you come back, unless Save Place is off under Part T - [[Preferences|1]].",
    ], [82, 109])

    topic(82, "Part 2 - The Guided Analysis", section, [
        "In the guided analysis you describe your organization in 30 pages: its business, its people, its "
        "business functions and how critical they are, and its technology. Everything you save is kept in "
        "the plan database, and Part 3 writes your plan from it.",
        "Each data page has a short introduction at the top, a tool bar and the fields to fill in, often on "
        "several tabs. **New**, **Edit**, **Save**, **Undo** and **Delete** work on the record shown; "
        "**First**, **Previous**, **Next** and **Last** move between records and **View** lists them all "
        "in a table. Ctrl+N, Ctrl+E, Ctrl+S (or F10), Ctrl+Z, Ctrl+Delete, Ctrl+Home, Ctrl+Left, "
        "Ctrl+Right, Ctrl+End and Ctrl+T do the same from the keyboard. Ctrl+Z discards all changes to the "
        "record, not only the last one.",
        "Tab moves to the next field and on to the next tab of the page; Shift+Tab moves back. Enter moves "
        "to the next field. Shift+Left and Shift+Right turn the pages, Shift+Home and Shift+End go to the "
        "first and last page.",
        "Under Part T - [[Preferences|1]], **Auto Edit** starts editing as soon as you type, and **Full "
        "Check** makes CRIX ask for every field a complete record should have before it saves it. Without "
        "Full Check only the fields every record needs are checked.",
        "Notes and descriptions are formatted text with a format bar; F7 checks their spelling. Several "
        "pages let you attach a PDF document to a record, which is then inserted into the plan's PDF "
        "reports.",
        "Work through the pages in order the first time: later pages choose from what you entered "
        "earlier. You can come back at any time to add or correct records.",
    ], [28, 109, 25])

    # Business Description -------------------------------------------------------------

    topic(39, "Business Description", section, [
        "The Business Description section records the basic facts about your organization: its industry "
        "and sector ([[Industry & Sector Analysis|40]]), the address of its main office ([[Organization "
        "Address|41]]) and its telephone numbers, web site and e-mail ([[Organization Contact "
        "Numbers|42]]).",
        "The address and telephone numbers are printed on the cover page of your plan. The country of the "
        "address is proposed for every new address you enter in Part 2, and the main telephone number for "
        "every new key staff member, which saves typing later.",
        "Each of the three pages holds one record, so it has no New or Delete button: click **Edit**, make "
        "your entries and click **Save**.",
    ], [40, 41, 42, 54])

    topic(40, "Industry & Sector Analysis", section, [
        "Choose from the list the industry or sector your organization works in. If none fits, choose "
        "**Other**: a field appears in which you describe your industry in your own words. CRIX asks for "
        "that description before it saves an \"Other\" choice.",
        "Your industry decides many of the risks and rules your plan must deal with: think of them when "
        "you record your [[Industry Issues|83]].",
        "Click **Edit** (Ctrl+E) to start, and **Save** (Ctrl+S) when you are done, or **Undo** (Ctrl+Z) "
        "to keep what was there. The list of industries can be extended under Part T - "
        "[[Pick Lists - Industries|16]].",
    ], [16, 83, 109])

    topic(41, "Organization Address", section, [
        "Enter the postal address of your organization's main office on the **Address** tab: up to three "
        "lines of street and building, the city or town, the state or county, the zipcode and the country. "
        "The address is printed on the cover page of your plan.",
        "The country is always required. With **Full Check** on (Part T - [[Preferences|1]]) CRIX also asks "
        "for the first address line, the city and the zipcode. When you save, the country becomes the one "
        "CRIX proposes for every new address in Part 2.",
        "The **Notes** tab holds remarks about your premises, for example how to enter the building out of "
        "hours or where the main switches and shut-off valves are. Use the format bar above the text to "
        "format it, and F7 to check its spelling.",
        "You can also keep a PDF document with the organization, for example a floor plan; the file name "
        "must end in \".pdf\" in small letters. It is kept for reference and is not inserted into the "
        "reports.",
        "Click **Edit** (Ctrl+E) to start and **Save** (Ctrl+S) to keep your changes, or **Undo** (Ctrl+Z) "
        "to discard them.",
    ], [42, 109, 54])

    topic(42, "Organization Contact Numbers", section, [
        "Enter the main telephone number of your organization and, where you have them, its fax number, "
        "help line, another telephone number, web site and support e-mail address. The telephone and fax "
        "numbers are printed on the cover page of your plan.",
        "When you save, the main telephone number becomes the business number CRIX proposes for each new "
        "key staff member. With **Full Check** on, CRIX asks for the main telephone number.",
        "In an incident your customers will call these numbers and visit your web site for news: note "
        "them here so that your plan can say how to divert or update them.",
        "Click **Edit** (Ctrl+E) to start and **Save** (Ctrl+S) to keep your changes.",
    ], [41, 44, 54])

    # Size and Complexity Analysis --------------------------------------------------------

    topic(84, "Size and Complexity Analysis", section, [
        "This section records the people and places your organization depends on: the [[number of "
        "employees|43]], your [[key personnel|44]], the [[key manager|45]] and the [[incident management "
        "team|46]], the companies that support your technology ([[Key Technology Providers|47]]), the "
        "[[emergency services|48]] you would call, and the [[sites|49]] you can work from when your "
        "premises cannot be used.",
        "Start with [[Key Personnel|44]]: the key manager, the incident management team and the staff "
        "responsible for emergency services, industry issues and critical records are all chosen from the "
        "people you enter there.",
        "Give every key person at least one number on which they can be reached outside working hours.",
    ], [43, 44, 49])

    topic(43, "Number of Employees", section, [
        "Choose from the two lists how many people work for your organization, and how many of them work "
        "remotely: from home, on the road or at another site. The number of employees is required.",
        "The numbers tell you how many people must hear from you in an incident, and how many need a place "
        "to work if your premises are closed. Remote workers may be able to carry on working from where "
        "they are, as long as they can reach your systems.",
        "Click **Edit** (Ctrl+E) to start and **Save** (Ctrl+S) to keep your choice, or **Undo** (Ctrl+Z).",
    ], [84, 49])

    record_page(44, "Key Personnel", [
        "Key personnel are the people your organization needs most during an incident: the managers, the "
        "staff who run your critical business functions, and anyone who holds keys, passwords or skills "
        "that nobody else has. The call lists of your plan, the key manager, the incident management team "
        "and the people responsible on later pages are all chosen from this list.",
        "The tabs are **Name** (names, title and e-mail addresses), **Numbers** (business, home and mobile "
        "telephones, pager and one other contact, such as a messaging account, with a short title), "
        "**Address**, **Functions** and **Notes**. A new record starts with your organization's country "
        "and main telephone number.",
        "The first name, the last name and the country are required. With **Full Check** on, CRIX also "
        "asks for an e-mail address, a business telephone number, a title for the other contact, and the "
        "street, city and zipcode; it recommends a home telephone number, so that the person can be "
        "reached out of hours, but saves the record without one.",
        tree_tab("Functions") + " The tree lists all your business functions: a function you give to a "
        "key staff member is marked as critical when you save, and the person's activation time in the "
        "plan is that of their most urgent function.",
        NOTES,
    ], [45, 46, 66, 56])

    topic(45, "Key Manager", section, [
        "Choose the top executive of your organization, usually the owner, managing director or chief "
        "executive. The mission statement of your plan is given in this person's name and title, and asks "
        "every employee to support the plan.",
        "Click **Edit** (Ctrl+E), then tick one person in the tree: click the person, or select them and "
        "press Space. Ticking another person moves the tick. Click **Save** (Ctrl+S) to keep your choice, "
        "or **Undo** (Ctrl+Z) to go back to the last saved one.",
        "The tree lists everyone you entered on the [[Key Personnel|44]] page. If the person is missing, "
        "add them there first, with their title.",
    ], [44, 46, 57])

    topic(46, "Key Incident Management Personnel", section, [
        "Choose the people who form your incident management team: the one person primarily responsible "
        "for building and maintaining the plan and leading the response, and the people who support them. "
        "They are chosen from your [[key personnel|44]] and make up the [[activation contact list|56]] of "
        "your plan, the first people called when the plan is put into action.",
        "On the **Primary** tab tick the person primarily responsible; ticking another person moves the "
        "tick. On the **Secondary** tab tick the people who support them, as many as you need. A person "
        "can hold only one of the two roles: their box on the other tab is grey and cannot be ticked. "
        "Click a person, or select them and press Space.",
        "Click **Save** (Ctrl+S) to keep your choice, or **Undo** (Ctrl+Z) to go back to the last saved "
        "one. CRIX asks for a primary person, and asks you to confirm when you choose no support people.",
        "Choose a deputy for every role: an incident may strike when the primary person is away.",
    ], [44, 45, 56, 62])

    record_page(47, "Key Technology Providers", [
        "List the companies that support your computers, network, telephones and software: your IT support "
        "company, your Internet and telephone providers, the makers of your key programs. In an incident "
        "you need their help quickly, so record their opening hours and two people to call at each.",
        "The tabs are **Provider** (name, the product or service supplied, and the opening and closing "
        "times), **Address**, **Contact 1** and **Numbers 1** for the first contact, **Contact 2** and "
        "**Numbers 2** for the second, and **Notes**. A new provider starts with the hours 08:30 to 18:30 "
        "and your organization's country.",
        "The provider's name and the country are required. " + FULL_CHECK + "a description of the "
        "product or service, the address, and the first contact's name, e-mail address and business "
        "telephone, and it checks that the opening time is earlier than the closing time.",
        "The **Notes** tab holds remarks such as your customer or contract number, and a PDF document, "
        "such as your support contract. " + DOCUMENT,
        NOTES,
    ], [70])

    record_page(48, "Emergency Services", [
        "List the emergency services you would call during an incident: police, fire brigade, ambulance, "
        "the nearest hospital, the gas, water and power companies, building security, your insurer's "
        "emergency line. Note the direct local numbers as well as the national emergency number.",
        "On the **Service** tab enter the service, the organization that provides it, a contact name and a "
        "telephone number. " + tree_tab("Key Staff") + " These are the people who contact the service "
        "in an incident.",
        "The name of the service and at least one key staff member are required. With **Full Check** on, "
        "CRIX also asks for the provider, the contact name and the telephone number.",
    ], [61])

    record_page(49, "Emergency Operating Sites", [
        "An emergency operating site is a place your organization can work from when its premises cannot "
        "be used: another office of yours, a serviced office, a recovery centre (ready equipped, or with "
        "power and space only), or a partner's premises under an agreement to help each other. "
        "The first two sites in the list are your primary and secondary sites; they cannot be deleted, "
        "so change their details instead. The primary site is the first place you move to; the secondary "
        "site is used when the primary one is unavailable as well, for example because the same incident "
        "affects both, so choose it far enough from the primary one not to share its risks. For each site "
        "record the address, the telephone numbers, how to get there and who opens it.",
        "The tabs are **Site** (name, and how many workstations and servers the site can hold; use the "
        "arrows beside the numbers to change them), **Address**, **Numbers** (telephones, faxes and "
        "mobile phones), **Description**, **Directions** (how to get there, with a PDF document such as a "
        "map) and **Activation Process** (who opens the site and how).",
        "The name, the numbers of workstations and servers, and the country are required. " + FULL_CHECK +
        "the street, city and zipcode, a telephone number, the directions and the activation process.",
        "The Gap Analysis of your plan compares the workstations and servers of the primary site with the "
        "computers your critical functions need within three days, and lists every site without an "
        "address. " + DOCUMENT,
        NOTES,
    ], [65, 60, 33], new_and_delete=False)

    # Business Function Analysis ------------------------------------------------------------

    topic(85, "Business Function Analysis", section, [
        "A business function is a piece of work your organization performs, such as invoicing, payroll or "
        "answering customer calls. This section is your business impact analysis: it finds out which "
        "functions are critical and how quickly each must be restored after an incident.",
        "First tick your critical functions on the [[Business Functions Review|103]] page, then give each "
        "one a survival time and an operational impact on the [[Criticality Analysis|107]] page. The "
        "following pages record [[industry issues|83]], [[key customers|87]], [[key vendors|88]] and "
        "[[critical records|89]].",
        "The survival time you give a function passes to everything linked to it: the key personnel, "
        "computers, services and backups of the most urgent functions are called and restored first.",
    ], [103, 107])

    topic(103, "Business Functions Review", section, [
        "The tree on the left lists business functions by category; the tree on the right lists those you "
        "ticked. Tick the functions your organization could not do without for long: only ticked "
        "functions are ranked on the [[Criticality Analysis|107]] page, offered on the Functions tabs of "
        "the later pages and listed in the plan.",
        "Click **Edit** (Ctrl+E), then click a function (or select it and press Space) to tick or clear "
        "it. Shift+click a category to tick or clear all its functions. Click **Save** (Ctrl+S) to keep "
        "your choice, or **Undo** (Ctrl+Z) to go back to the last saved one.",
        "Functions already given to a key staff member on the [[Key Personnel|44]] page are ticked and "
        "locked: CRIX says so when you try to clear one. Take the function away from the person first.",
        "Clearing a function removes its survival time and impact: if you tick it again later, rank it "
        "again on the Criticality Analysis page.",
        "If a function or a category is missing, click **New** and choose **New Business Category** or "
        "**New Business Function** (see [[Adding Business Functions|106]]).",
    ], [106, 107, 44])

    topic(106, "Adding Business Functions", section, [
        "The catalogue of business functions delivered with CRIX is a starting point. Add the work that is "
        "particular to your organization, in its own words, so that your plan speaks your language.",
        "**New Business Category**: enter the name of the category and the name of its first function, "
        "then click **Save** and confirm. Enter moves between the two fields. Both names are required.",
        "**New Business Function**: choose the category from the list, enter the name of the function, "
        "then click **Save** and confirm. Enter moves to the next field.",
        "The new function then appears, unticked, in the tree of the Business Functions Review page; tick "
        "it if it is critical, and save. When CRIX says a category or function could not be added, it may "
        "already exist: look for it in the tree.",
        "\"You cannot deselect ... as it has already been assigned to a member of staff\": the function is "
        "ticked on the Functions tab of a key staff member. Clear it there on the [[Key Personnel|44]] "
        "page first.",
    ], [103, 44])

    topic(107, "Criticality Analysis", section, [
        "For each critical business function choose two values. The **survival time** is how long your "
        "organization could do without the function before the harm becomes unacceptable, from \"Less than "
        "1 hour\" to \"More than 7 Days\". The **operational impact** is how much harm its loss would do, "
        "from 1 (the organization cannot operate) to 9 (negligible).",
        "The survival time is what planners call the maximum tolerable downtime. Your recovery must be "
        "quicker than that, to leave time for checking the restored data and catching up on the work "
        "that piled up during the outage.",
        "Select a function in the tree, then choose its values in the two lists under it. CRIX shows the "
        "criticality ranking factor, the survival time in hours multiplied by the impact (a survival time "
        "of 1 day with impact 5 gives 120), beside each function and under the tree. The lower the factor, "
        "the more urgent the function: a short survival time and a severe impact put it at the top of your "
        "plan. Functions without "
        "both values show \"Not Yet Assigned\"; the Gap Analysis lists them until you rank them.",
        "Click **Edit** (Ctrl+E) or simply choose a value to start, and **Save** (Ctrl+S) when every "
        "function has its values, or **Undo** (Ctrl+Z) to go back to the saved ones.",
        "Ask the people who do the work, and think of the worst time for an outage, such as the month end "
        "for payroll. The survival time decides the activation time in your plan of the key personnel, "
        "computers, services and backups linked to the function. One of the Business Functions reports "
        "lists the functions sorted by their ranking factor.",
        "The tree lists only the functions ticked on the [[Business Functions Review|103]] page. If it is "
        "empty, go there first.",
    ], [103, 68, 60])

    record_page(83, "Industry Issues", [
        "Record the issues particular to your industry that your plan must deal with: regulations and "
        "licences, safety rules, duties to report an incident to an authority, seasonal peaks, special "
        "hazards such as chemicals or cold storage. They are printed, with the people responsible, in the "
        "General Guidelines of your plan.",
        "The tabs are **General Topic** (a short title), **Description** (what the issue involves and what "
        "to do about it, with a PDF document such as the regulation or guidance note) and **Key Staff**. "
        + tree_tab("Key Staff"),
        "The title is required, and at least one key staff member unless a document is attached. With "
        "**Full Check** on, CRIX also asks for the description. " + DOCUMENT,
        NOTES,
    ], [59, 40])

    record_page(87, "Key Customers", [
        "List the customers you must contact quickly during an incident: those who depend on you most, "
        "who bring most of your income, or to whom you have promised a level of service. Telling them "
        "early, before they hear it from someone else, keeps their trust.",
        "The tabs are **Client** (name, the product or service you supply, and their opening and closing "
        "times), **Address**, **Contact 1** and **Numbers 1** for the first contact, **Contact 2** and "
        "**Numbers 2** for the second, and **Notes**. A new customer starts with the hours 08:30 to 17:30 "
        "and your organization's country.",
        "The name and the country are required. " + FULL_CHECK + "a description of the product or "
        "service, the address, and the first contact's name, e-mail address and business telephone, and "
        "it checks that the opening time is earlier than the closing time.",
        "Use the **Notes** tab for delivery promises, contract terms or what each customer needs to hear. "
        + NOTES,
    ], [67, 88])

    record_page(88, "Key Vendors", [
        "List the suppliers your business functions depend on for goods, materials and services. In an "
        "incident you may need them to deliver faster, to another address or in another way, and you may "
        "need to tell them that you cannot take deliveries.",
        "The tabs are **Vendor** (name, the product or service supplied, and their opening and closing "
        "times), **Address**, **Contact 1** and **Numbers 1** for the first contact, **Contact 2** and "
        "**Numbers 2** for the second, and **Notes**. A new vendor starts with the hours 08:30 to 17:30 "
        "and your organization's country.",
        "The name and the country are required. " + FULL_CHECK + "a description of the product or "
        "service, the address, and the first contact's name, e-mail address and business telephone, and "
        "it checks that the opening time is earlier than the closing time.",
        "Use the **Notes** tab for account numbers, contract terms and an alternative supplier you could "
        "turn to. " + NOTES,
    ], [71, 87])

    record_page(89, "Critical Records", [
        "List the records your organization cannot work without, on paper or on computer: contracts, "
        "customer files, accounts, deeds, licences, insurance policies, drawings. For each say on what "
        "media it is kept, how it is identified, where it is, and who looks after it. Keep a copy of every "
        "vital record away from your premises.",
        "The tabs are **Critical Record** (name, media, identifier and location), **Description** (with a "
        "PDF copy or inventory of the record), **Key Staff** and **Functions**. " + tree_tab("Key Staff") +
        " The **Functions** tab works the same way with your critical business functions.",
        "The name is required. " + FULL_CHECK + "the media, the location, a description, a responsible "
        "key staff member and the business functions the record serves. " + DOCUMENT,
        NOTES,
    ], [69])

    # Technology and Tools Description ---------------------------------------------------

    topic(29, "Technology and Tools Description", section, [
        "This section describes the technology your organization uses: [[software|30]], [[network "
        "equipment|31]], [[workstations|32]], [[outsourced resources|34]], [[communications "
        "technology|35]], [[Internet resources|36]] and [[backups|37]]. For each item you say which "
        "critical business functions depend on it, so that your plan restores the most urgent first.",
        "Enter your software first: the equipment pages let you tick the software installed on each "
        "computer, and the backup page names the program that makes each backup. Enter your network "
        "equipment and workstations before your backups, so that you can tick the computers each backup "
        "covers.",
        "Looking for help on the training? See [[Part 1 - Incident Management Training|81]].",
    ], [30, 37])

    record_page(30, "Software", [
        "List the programs your business functions use, with what you would need to install them again on "
        "a new computer: the vendor, the version and build, the operating system it runs on, and your "
        "licence number and key. Keep the installation media or download details somewhere safe.",
        "The tabs are **Software** and **Description** (what the software is used for, with a PDF document "
        "such as the licence certificate).",
        "The name is required. " + FULL_CHECK + "the vendor, the operating system and a description. "
        + DOCUMENT,
        NOTES,
    ], [78, 31, 32])

    record_page(31, "Network Equipment", [
        "List your servers, routers, firewalls, switches, wireless access points, shared printers and "
        "other network equipment. For each, record what you would need to replace it: the vendor, order "
        "number, processor, memory, disk, drives and connections, and the operating system.",
        "The tabs are **Server** (name and operating system), **Class** (the type of equipment and its "
        "platform), **Peripherals**, **Description** (with a PDF document such as the warranty), "
        "**Installed Software** and **Functions**. On the last two tabs tick the software installed and "
        "the critical business functions the equipment supports; hold Shift to tick a whole category.",
        "The name, the type and the platform are required. " + FULL_CHECK + "the operating system and a "
        "description. " + DOCUMENT,
        "**New** opens a menu: **New Network Equipment Record** starts an empty record, **Duplicate "
        "Network Equipment Record** saves a copy of the record shown, with its software and functions, "
        "ready to rename.",
        NOTES,
    ], [77, 33, 37])

    record_page(32, "Workstations", [
        "List your desktop and laptop computers. For each, record what you would need to replace it: the "
        "vendor, order number, processor, memory, disk, drives and connections, and the operating system.",
        "The tabs are **Workstation** (name and operating system), **Class** (its platform), "
        "**Peripherals**, **Description** (with a PDF document such as the warranty), **Installed "
        "Software** and **Functions**. On the last two tabs tick the software installed and the critical "
        "business functions the computer supports; hold Shift to tick a whole category.",
        "The name and the platform are required. " + FULL_CHECK + "the operating system and a "
        "description. " + DOCUMENT,
        "**New** opens a menu: **New Workstation Record** starts an empty record, **Duplicate Workstation "
        "Record** saves a copy of the record shown, with its software and functions. For many similar "
        "computers, duplicate one and change only the name and what differs.",
        NOTES,
    ], [79, 33, 37])

    topic(33, "Summary of Computers", section, [
        "This page shows, for each critical business function, how many workstations and servers of each "
        "platform support it, and the number of devices in each category. It is made from the "
        "[[network equipment|31]] and [[workstations|32]] you entered and the functions you ticked on "
        "them.",
        "\"Not assigned to a workstation\" or \"Not assigned to a server\" means that no computer is linked "
        "to the function: tick the function on the Functions tab of the computers that support it.",
        "Use the summary to check that your [[emergency operating sites|49]] can hold the computers your "
        "most urgent functions need. It cannot be edited here. The buttons **First**, **Previous**, "
        "**Next** and **Last** above the tree step through its lines.",
    ], [31, 32, 49])

    record_page(34, "Outsourced Resources", [
        "List the services that outside companies run for you, such as payroll, bookkeeping, IT support, "
        "hosting or online business applications. When such a service stops, the functions that depend "
        "on it stop too, so check what your providers have planned for their own incidents.",
        "The tabs are **Resource** (name, connection type and delivery type), **Help Desk:** (company, "
        "contact, telephones, fax and e-mail addresses), **Address**, **Description** (with a PDF "
        "document such as the contract or service agreement) and **Functions**. " + tree_tab("Functions"),
        "The name, the connection type, the delivery type and the country are required. " + FULL_CHECK +
        "the company, a contact person with a telephone number and an e-mail address, the address, a "
        "description and the business functions supported. " + DOCUMENT,
        NOTES,
    ], [76])

    record_page(35, "Communications Technology", [
        "List the ways your organization keeps in touch: telephone system, mobile phones, fax, e-mail, "
        "instant messaging, video conferencing, text alerts, radios. In an incident each needs a fallback: "
        "describe how calls can be diverted and how the service can be replaced.",
        "The tabs are **Communications Technology** (name, type and provider), **Description** (with a PDF "
        "document such as the set-up sheet) and **Functions**. " + tree_tab("Functions"),
        "The name and the type are required. " + FULL_CHECK + "the provider, a description and the "
        "business functions supported. " + DOCUMENT,
        "The list of communication types can be extended under Part T - [[Pick Lists|11]].",
        NOTES,
    ], [74])

    record_page(36, "Internet Resources", [
        "List your Internet connections, web site, e-mail service, domain names and other online services, "
        "with the companies that provide them and the settings you would need to set them up again.",
        "The tabs are **Resource** (name, connection type and delivery type), **Description** (with a PDF "
        "document such as the service agreement), **IP Addresses** (addresses and settings), **Company**, "
        "**Address** and **Functions**. " + tree_tab("Functions"),
        "Never record passwords here: your plan is printed and shared. Say instead who holds them and "
        "where they are kept safe.",
        "The name, the connection type and the delivery type are required, and the country unless a "
        "document is attached. " + FULL_CHECK + "a description, the company, a contact person with a "
        "telephone number and an e-mail address, the address and the business functions supported. "
        + DOCUMENT,
        NOTES,
    ], [75])

    record_page(37, "Backups", [
        "Describe each backup set: what it copies, with which program, how often, what kind of backup it "
        "is (full, incremental or differential), on what media, where the copies are kept and how to "
        "restore them. A backup you have never restored is a hope, not a plan: test a restore now and "
        "then.",
        "The tabs are **Backup** (name, program, frequency, type, media, storage location and content), "
        "**Description** (with a PDF document such as the backup schedule), **Backup Process**, "
        "**Restore Process** and **Computers**. On **Computers** tick the servers and workstations the "
        "backup covers; hold Shift to tick a whole group.",
        "The name and the six lists of the Backup tab (program, frequency, type, media, storage location "
        "and content) are required, and a description unless a document is attached. " + FULL_CHECK + "the backup and restore processes and the computers "
        "covered. The program is chosen from your [[software|30]]. " + DOCUMENT,
        "The Gap Analysis of your plan lists backups made less often than daily, backups stored on site, "
        "backups whose processes are not described, and computers that no backup covers. Back up daily "
        "and keep a copy off site. To back up the CRIX database itself, see [[Database Backup|4]].",
        NOTES,
    ], [73, 60])

    topic(38, "Conclusion", section, [
        "You have reached the end of the guided analysis. Your information is saved in the plan database.",
        "Go on to Part 3 to generate your plan, and read the [[Gap Analysis|60]] report: it lists what is "
        "still missing or weak, so that you can complete those pages here.",
        "Give a copy of the plan to each member of your incident management team, keep one away from your "
        "premises, and make sure every employee knows where it is and what their role is. Walk through it "
        "with your team, try a tabletop exercise on a likely incident, and correct what did not work.",
        "Review the plan at least once a year, and whenever people, suppliers, premises or technology "
        "change: update Part 2 and generate the plan again.",
    ], [51, 60, 58])
